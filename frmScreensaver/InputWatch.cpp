// The watch on user input: a key, a click on the window or a real horizontal
// move of the mouse asks to close the show; the close query runs the password
// check where one applies and otherwise ends the run.

#include "core/SSaver1.h"
#include "core/Twips.h"
#include "frmScreensaver/frmScreensaver.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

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

void frmScreensaver::closeIfShowing()
{
    if (showing())
        close();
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
        frmScreensaver::Instance().close();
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
        if (SSaver1::Sys().system.VerifyScreenSavePwd(winId()) == 0)
            cancel = true;
        SSaver1::HideCursor();
    }
    if (cancel)
        return true;
    SSaver1::RevealCursor();
    SSaver1::EndSaver();
    return false;
}

void frmScreensaver::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    SSaver1::RunHandler([&] { cancel = Form_QueryUnload(); });
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void frmScreensaver::keyPressEvent(QKeyEvent* event)
{
    SSaver1::RunHandler([this] { Form_KeyDown(); });
    // A character key also raises a key press, unless the key down already
    // closed the window.
    if (!event->text().isEmpty() && isVisible())
        SSaver1::RunHandler([this] { Form_KeyPress(); });
}

void frmScreensaver::mouseReleaseEvent(QMouseEvent* event) { watchClick(*this, *event); }

void frmScreensaver::mouseDoubleClickEvent(QMouseEvent*)
{
    SSaver1::RunHandler([this] { Form_DblClick(); });
}

void frmScreensaver::mouseMoveEvent(QMouseEvent* event) { watchMove(*event); }

// A click is a press and release on one surface; Qt sends the release to the
// widget that took the press.
void frmScreensaver::watchClick(const QWidget& surface, const QMouseEvent& event)
{
    if (surface.rect().contains(event.position().toPoint()))
        SSaver1::RunHandler([this] { Form_Click(); });
}

// Positions are the window's own, over a cover as over the window, so that
// going from one monitor to the next is a sideways move as well.
void frmScreensaver::watchMove(const QMouseEvent& event)
{
    const auto x = Twips::FromPixels(static_cast<float>(mapFromGlobal(event.globalPosition()).x()));
    SSaver1::RunHandler([this, x] { Form_MouseMove(x); });
}

// The covers over the other monitors are the window's black surface too.
bool frmScreensaver::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_covers.contains(watched))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        watchClick(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        watchMove(*static_cast<QMouseEvent*>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
