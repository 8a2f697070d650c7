#pragma once

// The screen and the windows of other programs, as Windows has them.

#include "core/HostWindows.h"

namespace platform {

class Win32HostWindows final : public HostWindows {
public:
    // Throws RuntimeError when `window` names no window.
    std::int32_t GetClientRect(HWND window, RECT& rect) override;

    // The pointer-sized fields (the parent among them) go through the
    // system's pointer-sized calls, cut to 32 bits: window handles are
    // 32-bit numbers sign-extended.
    std::int32_t GetWindowLongA(HWND window, std::int32_t index) override;
    std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) override;

    // Throws RuntimeError when `newParent` names no window; 0 makes `child`
    // a top-level window again.
    HWND SetParent(HWND child, HWND newParent) override;
    std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
        std::int32_t cy, std::uint32_t flags) override;

    // The desktop window.
    HWND RootWindow() override;
    // Empty: no host of screen savers on Windows names its window so.
    std::string HostWindowVariable() override;
    // The desktop window or the shell's.
    bool IsDesktopWindow(HWND window) override;
    // The virtual screen, every monitor's area together.
    core::Size ScreenSizeOf(HWND window) override;
    // The primary monitor.
    core::Size ScreenSizeTwips() override;
};

}
