// The watch on user input: a key, a click on the window, a real horizontal
// move of the mouse or another program taking the foreground asks to close
// the show; the close query runs the password check where one applies and
// otherwise ends the run.

#include "core/SSaver1.h"
#include "core/frmScreensaver.h"

#include <utility>

namespace korimbo::core {

namespace {

// Moves that only arm the watch, so that the pointer settling after the show
// starts does not end it.
constexpr std::int16_t MovesToArm = 10;

bool showing() { return Program.RunMode == RunModeShow; }

}

void frmScreensaver::Form_Click() { closeIfShowing(); }

void frmScreensaver::Form_DblClick() { closeIfShowing(); }

void frmScreensaver::Form_KeyDown() { closeIfShowing(); }

void frmScreensaver::Form_KeyPress() { closeIfShowing(); }

// While the password is asked, the close query that a lost foreground would
// start is under way already.
void frmScreensaver::ForegroundLost()
{
    if (!m_askingPassword)
        closeIfShowing();
}

void frmScreensaver::closeIfShowing()
{
    if (showing())
        m_view.Close();
}

void frmScreensaver::CharacterTyped()
{
    if (!m_unloaded)
        Form_KeyPress();
}

void frmScreensaver::PointerMoved(Point at)
{
    const ShowHit hit = m_scene.HitTest(at);
    if (hit.surface == ShowSurface::Window)
        Form_MouseMove(hit.xTwips);
    else if (hit.surface == ShowSurface::Picture)
        picBG_MouseMove(hit.xTwips);
}

void frmScreensaver::PointerPressed(Point at) { m_clickArmed = m_scene.HitTest(at).surface == ShowSurface::Window; }

void frmScreensaver::PointerReleased()
{
    if (std::exchange(m_clickArmed, false))
        Form_Click();
}

void frmScreensaver::PointerDoubleClicked(Point at)
{
    PointerPressed(at);
    if (m_clickArmed)
        Form_DblClick();
}

void frmScreensaver::Form_MouseMove(float x) { movementTest(x); }

void frmScreensaver::picBG_MouseMove(float x) { movementTest(x); }

void frmScreensaver::movementTest(float x)
{
    if (!showing())
        return;
    if (Program.Show.MoveCount < MovesToArm) {
        ++Program.Show.MoveCount;
        Program.LastMouseX = x;
        return;
    }
    if (x != Program.LastMouseX) {
        m_view.Close();
        return;
    }
    Program.LastMouseX = x;
}

bool frmScreensaver::Form_QueryUnload()
{
    if (!showing())
        return false;
    bool cancel = false;
    if (ShowChecksPassword()) {
        Program.Show.MoveCount = 0;
        RevealCursor();
        m_askingPassword = true;
        if (Sys().system.VerifyScreenSavePwd(m_view.Handle()) == 0)
            cancel = true;
        m_askingPassword = false;
        HideCursor();
    }
    if (cancel)
        return true;
    m_unloaded = true;
    RevealCursor();
    EndSaver();
    return false;
}

}
