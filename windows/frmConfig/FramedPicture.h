#pragma once

// A picture in a sunken border (the system's client edge), filling the box
// inside it: drawn as it is in a box of its own size, stretched in a larger
// one (a layout for more than 96 dpi). It takes the focus from Tab and from
// a click, and draws no mark of it.

#include "windows/gui/Picture.h"
#include "windows/gui/PaintedWindow.h"

#include <functional>

namespace korimbo::win32 {

class FramedPicture final : public PaintedWindow {
public:
    // `focusMoved` runs when the box gets the focus and when it loses it.
    // Throws RuntimeError (Out of memory) when the system makes no window.
    FramedPicture(::HWND parent, int id, Picture picture, std::function<void()> focusMoved);

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC target) override;

    Picture m_picture;
    std::function<void()> m_focusMoved;
};

}
