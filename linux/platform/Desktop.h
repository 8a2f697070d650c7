#pragma once

// What the desktop does for the program's own top-level windows, beyond what
// the toolkit does: the task bar, the top of the screen and the hold on input. The front end
// installs one implementation; the tests install a recording one.

class QWidget;

namespace korimbo::qt {

class Desktop {
public:
    virtual ~Desktop() = default;

    // Keeps a shown top-level window out of the desktop's task bar.
    virtual void HideFromTaskbar(QWidget& window) = 0;

    // Keeps a top-level window above every other window of the screen,
    // panels and always-on-top windows too, whatever opens, for as long as
    // it is shown, as a screen saver's window must be; on X11 that also
    // keeps it off every task bar. Called before the window is first shown.
    // A Wayland compositor decides that for a full-screen window itself.
    virtual void KeepOnTop(QWidget& window) = 0;

    // Keeps the keyboard and the pointer with the shown `window` and the
    // program's other windows until the program ends, so that no key or
    // click reaches another program; a message box of the program lets go
    // of them. Where they cannot be had, one line on stderr says so and the
    // show goes on.
    virtual void HoldInput(QWidget& window) = 0;
};

// Installs `desktop` (not owned; null uninstalls) for the windows.
void InstallDesktop(Desktop* desktop);
// The installed desktop; without one, the program says so and aborts.
Desktop& TheDesktop();

}
