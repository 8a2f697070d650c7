#pragma once

// The screen and the windows of other programs that the preview and the
// host-window show are placed in.

#include "core/Geometry.h"
#include "core/WinTypes.h"

#include <cstdint>
#include <string>

namespace platform {

class HostWindows {
public:
    virtual ~HostWindows() = default;

    // Window embedding. GetClientRect and SetParent throw RuntimeError when
    // the host names no window; otherwise each returns 0 (null) on failure.
    virtual std::int32_t GetClientRect(HWND window, RECT& rect) = 0;
    virtual std::int32_t GetWindowLongA(HWND window, std::int32_t index) = 0;
    virtual std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) = 0;
    virtual HWND SetParent(HWND child, HWND newParent) = 0;
    virtual std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
        std::int32_t cx, std::int32_t cy, std::uint32_t flags) = 0;

    // The screen's own window: what a host of screen savers means by the
    // screen when it names no window of its own.
    virtual HWND RootWindow() = 0;

    // The environment variable in which a host of screen savers names the
    // window it means by the screen, as a window id; empty where hosts
    // name none.
    virtual std::string HostWindowVariable() = 0;

    // True when `window` is the desktop's own rather than a program's: the
    // screen's root window or one of the window manager's (its frames, its
    // check window). False for a window that does not exist, which
    // GetClientRect refuses; throws RuntimeError where the system has no
    // windows to ask about.
    virtual bool IsDesktopWindow(HWND window) = 0;

    // The size in pixels of the whole screen that `window` is on, all its
    // monitors together: no more of any window can be seen at once. Throws
    // RuntimeError where GetClientRect would.
    virtual core::Size ScreenSizeOf(HWND window) = 0;

    // The size of the screen the show covers, in twips.
    virtual core::Size ScreenSizeTwips() = 0;
};

}
