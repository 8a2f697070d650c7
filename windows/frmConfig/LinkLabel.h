#pragma once

// A line of text that is a link: drawn in its own colour and font under the
// link cursor, it reports a click, the left button pressed and released over
// it.

#include "windows/gui/PaintedWindow.h"

#include <functional>
#include <string>

namespace korimbo::win32 {

class LinkLabel final : public PaintedWindow {
public:
    // Throws RuntimeError (Out of memory) when the system makes no window.
    LinkLabel(::HWND parent, int id, std::wstring text, COLORREF colour, std::function<void()> click);

    // The font, which the label answers WM_GETFONT with.
    void setFont(HFONT font);

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC target) override;
    bool over(LPARAM at) const;

    std::wstring m_text;
    COLORREF m_colour;
    std::function<void()> m_click;
    HFONT m_font = nullptr;
    bool m_pressed = false;
};

}
