#pragma once

// What the desktop does for the program's own top-level windows, beyond what
// the toolkit does: the task bar and the hold on input. The front end
// installs one implementation; the tests install a recording one.

class QWidget;

namespace platform {

class Desktop {
public:
    virtual ~Desktop() = default;

    // Keeps a shown top-level window out of the desktop's task bar.
    virtual void HideFromTaskbar(QWidget& window) = 0;

    // Keeps the keyboard and the pointer with the shown `window` and the
    // program's other windows until the program ends, so that no key or
    // click reaches another program; a message box of the program lets go
    // of them. Where they cannot be had, one line on stderr says so and the
    // show goes on.
    virtual void HoldInput(QWidget& window) = 0;
};

// Installs `desktop` (not owned; null uninstalls) for the windows.
void InstallDesktop(Desktop* desktop);
Desktop& TheDesktop();

}
