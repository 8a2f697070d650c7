#pragma once

// The screen and the windows of other programs, as Windows has them.

#include "core/HostWindows.h"

namespace platform {

class Win32HostWindows final : public HostWindows {
public:
    // Throws RuntimeError when `window` names no window.
    std::int32_t GetClientRect(WindowId window, WindowRect& rect) override;

    // The pointer-sized fields (the parent among them) go through the
    // system's pointer-sized calls, cut to 32 bits: window handles are
    // 32-bit numbers sign-extended.
    std::int32_t GetWindowLongA(WindowId window, WindowLong index) override;
    std::int32_t SetWindowLongA(WindowId window, WindowLong index, std::int32_t value) override;

    // Throws RuntimeError when `newParent` names no window; 0 makes `child`
    // a top-level window again.
    WindowId SetParent(WindowId child, WindowId newParent) override;
    std::int32_t SetWindowPos(WindowId window, WindowId insertAfter, std::int32_t x, std::int32_t y,
        std::int32_t cx, std::int32_t cy, Placement flags) override;

    // The desktop window.
    WindowId RootWindow() override;
    // Empty: no host of screen savers on Windows names its window so.
    std::string HostWindowVariable() override;
    // The desktop window or the shell's.
    bool IsDesktopWindow(WindowId window) override;
    // The virtual screen, every monitor's area together.
    core::Size ScreenSizeOf(WindowId window) override;
    // The primary monitor.
    core::Size ScreenSizeTwips() override;
};

}
