// The watch on user input: a key, a click on the window, a real horizontal
// move of the mouse or another program taking the foreground asks to close
// the show; the close query runs the password check where one applies and
// otherwise ends the run.

#include "core/SSaver1.h"
#include "core/frmScreensaver.h"

namespace core {

namespace {

// Moves that only arm the watch, so that the pointer settling after the show
// starts does not end it.
constexpr std::int16_t MovesToArm = 10;

bool showing() { return SSaver1::Program.RunMode == SSaver1::RunModeShow; }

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

void frmScreensaver::Form_MouseMove(float x) { movementTest(x); }

void frmScreensaver::picBG_MouseMove(float x) { movementTest(x); }

void frmScreensaver::movementTest(float x)
{
    if (!showing())
        return;
    if (SSaver1::Program.Show.MoveCount < MovesToArm) {
        ++SSaver1::Program.Show.MoveCount;
        SSaver1::Program.LastMouseX = x;
        return;
    }
    if (x != SSaver1::Program.LastMouseX) {
        m_view.Close();
        return;
    }
    SSaver1::Program.LastMouseX = x;
}

bool frmScreensaver::Form_QueryUnload()
{
    if (!showing())
        return false;
    bool cancel = false;
    if (SSaver1::ShowChecksPassword()) {
        SSaver1::Program.Show.MoveCount = 0;
        SSaver1::RevealCursor();
        m_askingPassword = true;
        if (SSaver1::Sys().system.VerifyScreenSavePwd(m_view.Handle()) == 0)
            cancel = true;
        m_askingPassword = false;
        SSaver1::HideCursor();
    }
    if (cancel)
        return true;
    SSaver1::RevealCursor();
    SSaver1::EndSaver();
    return false;
}

}
