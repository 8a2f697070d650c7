#pragma once

// The screen and the windows of other programs, as Windows has them.

#include "core/HostWindows.h"

namespace korimbo::win32 {

class Win32HostWindows final : public core::HostWindows {
public:
    // Throws RuntimeError when `window` names no window.
    std::int32_t GetClientRect(core::WindowId window, core::WindowRect& rect) override;

    // The pointer-sized fields (the parent among them) go through the
    // system's pointer-sized calls, cut to 32 bits: window handles are
    // 32-bit numbers sign-extended.
    std::int32_t GetWindowLongA(core::WindowId window, core::WindowLong index) override;
    std::int32_t SetWindowLongA(core::WindowId window, core::WindowLong index, std::int32_t value) override;

    // Throws RuntimeError when `newParent` names no window; 0 makes `child`
    // a top-level window again.
    core::WindowId SetParent(core::WindowId child, core::WindowId newParent) override;
    std::int32_t SetWindowPos(core::WindowId window, core::WindowId insertAfter, std::int32_t x, std::int32_t y,
        std::int32_t cx, std::int32_t cy, core::Placement flags) override;

    // The desktop window.
    core::WindowId RootWindow() override;
    // Empty: no host of screen savers on Windows names its window so.
    std::string HostWindowVariable() override;
    // The desktop window or the shell's.
    bool IsDesktopWindow(core::WindowId window) override;
    // The virtual screen, every monitor's area together.
    core::Size ScreenSizeOf(core::WindowId window) override;
    // The primary monitor, at its resolution.
    core::Size ScreenSizeTwips() override;
};

}
