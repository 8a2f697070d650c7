#pragma once

// A frame drawn the classic way, around controls of its own: an etched
// border whose top line runs through the middle of the caption, and a
// caption with a colour of its own while the controls inside keep the
// window's colours. The controls inside stand in its coordinates; what they
// report (WM_COMMAND) goes on to the frame's parent.

#include "windows/gui/PaintedWindow.h"

#include <string>

namespace korimbo::win32 {

class CaptionFrame final : public PaintedWindow {
public:
    // Throws RuntimeError (Out of memory) when the system makes no window.
    CaptionFrame(::HWND parent, int id, std::wstring caption, COLORREF captionColour);

    // The caption's font, and the resolution its spacing is scaled to.
    void setFont(HFONT font, UINT dpi);

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC target) override;

    std::wstring m_caption;
    COLORREF m_captionColour;
    HFONT m_font = nullptr;
    UINT m_dpi = 0;
};

}
