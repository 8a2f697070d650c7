#pragma once

// What the show's window and its covers share: a borderless top-most popup
// kept off the task bar, and the input messages the show watches.

#include <windows.h>

namespace korimbo::win32::ShowWindowStyle {

inline constexpr DWORD Style = WS_POPUP;
inline constexpr DWORD ExtendedStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;

inline bool IsInput(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

}
