#pragma once

// The screen and the windows of other programs that the preview and the
// host-window show are placed in.

#include "core/Geometry.h"
#include "core/WindowEmbedding.h"
#include "core/WindowId.h"

#include <cstdint>
#include <string>

namespace korimbo::core {

class HostWindows {
public:
    virtual ~HostWindows() = default;

    // The steps that embed a window of ours in another program's. Each
    // returns 0 (no window) on failure.

    // Fills `rect` with the client area of `window`: its inside, where a
    // child goes. Throws RuntimeError when `window` names no window.
    virtual std::int32_t GetClientRect(WindowId window, WindowRect& rect) = 0;
    // The field `index` of `window`.
    virtual std::int32_t GetWindowLongA(WindowId window, WindowLong index) = 0;
    // Sets the field `index` of `window` and returns its previous value.
    virtual std::int32_t SetWindowLongA(WindowId window, WindowLong index, std::int32_t value) = 0;
    // Makes `child` a child of `newParent` and returns its previous parent.
    // Throws RuntimeError when `newParent` names no window.
    virtual WindowId SetParent(WindowId child, WindowId newParent) = 0;
    // Moves and sizes `window` in its parent's coordinates, in the stacking
    // order after `insertAfter`, as `flags` say.
    virtual std::int32_t SetWindowPos(WindowId window, WindowId insertAfter, std::int32_t x, std::int32_t y,
        std::int32_t cx, std::int32_t cy, Placement flags) = 0;

    // The screen's own window: what a host of screen savers means by the
    // screen when it names no window of its own.
    virtual WindowId RootWindow() = 0;

    // The environment variable in which a host of screen savers names the
    // window it means by the screen, as a window id; empty where hosts
    // name none.
    virtual std::string HostWindowVariable() = 0;

    // True when `window` is the desktop's own rather than a program's: the
    // screen's root window or one of the window manager's (its frames, its
    // check window). False for a window that does not exist, which
    // GetClientRect refuses; throws RuntimeError where the system has no
    // windows to ask about.
    virtual bool IsDesktopWindow(WindowId window) = 0;

    // The size in pixels of the whole screen that `window` is on, all its
    // monitors together: no more of any window can be seen at once. Throws
    // RuntimeError where GetClientRect would.
    virtual core::Size ScreenSizeOf(WindowId window) = 0;

    // The size of the screen the show covers, in twips.
    virtual core::Size ScreenSizeTwips() = 0;
};

}
