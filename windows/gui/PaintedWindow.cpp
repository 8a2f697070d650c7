/*
 * Sends paint messages to the subclass's paint: WM_PAINT with the context BeginPaint gives, and
 * WM_PRINTCLIENT with the one in wParam.
 */
#include "windows/gui/PaintedWindow.h"

namespace korimbo::win32 {

LRESULT PaintedWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paintStruct;
        paint(::BeginPaint(hwnd(), &paintStruct));
        ::EndPaint(hwnd(), &paintStruct);
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return Window::handle(message, wParam, lParam);
    }
}

}
