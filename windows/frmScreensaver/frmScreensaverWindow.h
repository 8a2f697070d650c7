#pragma once

// The show's window: a black top-most popup over the primary monitor with
// the show's scene drawn from memory at the monitor's scale, two timers,
// and black covers over the other monitors. It draws what the show's logic
// decides and forwards its events there.

#include "core/ShowView.h"
#include "core/frmScreensaver.h"
#include "windows/frmScreensaver/MonitorCovers.h"
#include "windows/frmScreensaver/ShowCanvas.h"
#include "windows/gui/Window.h"
#include "windows/gui/WindowTimer.h"

namespace korimbo::win32 {

class frmScreensaverWindow final : private Window, private core::ShowView {
public:
    frmScreensaverWindow();
    ~frmScreensaverWindow() override;

    // Loads the window on first use, then shows it over the primary monitor
    // without waiting for it to close, activated: the first motion tick
    // finds the picture centred and the satellite moving down.
    void Show();

    // The show's logic, which the window's events reach.
    core::frmScreensaver& logic() { return m_logic; }
    // The background picture box as drawn so far.
    ShowCanvas& picture() { return picBG; }
    using Window::hwnd;

    // Input that lands on a cover, in the show window's coordinates.
    LRESULT coverInput(UINT message, POINT at);

private:
    void load();
    // The window on the primary monitor, the scene at its scale and the
    // picture centred there again, black covers on the others.
    void followScreens();

    bool DoEvents() override;
    void PaintChanges(const core::ShowScene& scene) override;
    void Close() override;
    core::WindowId Handle() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT input(UINT message, POINT at);
    void paint();

    // The background picture box, drawn in memory.
    ShowCanvas picBG;
    // The motion tick and the caption tick.
    WindowTimer Timer1;
    WindowTimer Timer2;

    core::frmScreensaver m_logic { *this };
    // The scene's whole window is to be drawn before anything else of it.
    bool m_wholeDue = true;
    bool m_loaded = false;
    MonitorCovers m_covers { *this };
};

}
