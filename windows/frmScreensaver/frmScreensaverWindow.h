#pragma once

// The show's window: a black top-most popup over the primary monitor with
// the background picture box (the picture, the satellite and its beams, the
// caption) drawn from memory, two timers, and black covers over the other
// monitors. It draws what the show's logic decides and forwards its events
// there.

#include "core/ShowView.h"
#include "core/frmScreensaver.h"
#include "windows/frmScreensaver/MonitorCovers.h"
#include "windows/frmScreensaver/ShowCanvas.h"
#include "windows/gui/Picture.h"
#include "windows/gui/Window.h"
#include "windows/gui/WindowTimer.h"

#include <array>
#include <optional>
#include <vector>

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
    // The window on the primary monitor, the picture centred there again,
    // black covers on the others.
    void followScreens();
    const Picture& background(int index);
    void changed(RECT box) { m_changedBoxes.push_back(box); }

    bool DoEvents() override;
    void MoveBackground(float left, float top) override;
    void ShowBackground(int index) override;
    void MoveSatellite(float top) override;
    void MoveBeam(const core::Line& line, float oldY1) override;
    void PaintChanges() override;
    void ShowCaption(std::string_view text) override;
    void ColourCaption(core::Rgb colour) override;
    void Close() override;
    core::WindowId Handle() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT input(UINT message, POINT at);
    void paint();
    void mouseMove(POINT at);
    // Where a point of the window lands: on the bare window, on the picture
    // box, or on one of the controls over it, which keep the input.
    enum class Surface { Window, Picture, Control };
    Surface surfaceAt(POINT at) const;

    // The background picture box: where it sits in the window, and its
    // drawing.
    POINT picBGAt {};
    ShowCanvas picBG;
    // The backgrounds, each decoded when first shown.
    std::array<std::optional<Picture>, 6> m_backgrounds;
    Picture imgSat;
    // The motion tick and the caption tick.
    WindowTimer Timer1;
    WindowTimer Timer2;

    core::frmScreensaver m_logic { *this };
    std::vector<RECT> m_changedBoxes;
    bool m_loaded = false;
    // Whether the mouse button going up was pressed on the bare window.
    bool m_pressedOnWindow = false;
    MonitorCovers m_covers { *this };
};

}
