#pragma once

// A window that draws itself whole, for the system's paint messages and for
// a parent that asks it to print itself.

#include "windows/gui/Window.h"

namespace korimbo::win32 {

class PaintedWindow : public Window {
protected:
    virtual void paint(HDC target) = 0;

    // WM_PAINT and WM_PRINTCLIENT; any other message as a Window takes it.
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}
