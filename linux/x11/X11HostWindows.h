#pragma once

// Makes one of our windows a child of a foreign X11 window (the host's
// preview area) the way the preview expects of the system's window calls,
// and keeps it there: it follows the host's size up to its widget's maximum
// size, which no other client can make it exceed either, and the program
// leaves when the host or our window is destroyed, since the event loop
// would otherwise wait for a window nobody can see any more.

#include "core/HostWindows.h"
#include "linux/x11/EmbeddingWatch.h"

#include <QWindow>

#include <map>
#include <memory>

namespace korimbo::qt {

class X11HostWindows final : public core::HostWindows {
public:
    // Reads the size of `window`'s client area (an X window has no frame of
    // its own). Throws RuntimeError when `window` names no window, so an
    // unknown host is refused before anything is shown.
    std::int32_t GetClientRect(core::WindowId window, core::WindowRect& rect) override;

    // The screen's root window. Throws RuntimeError off X11.
    core::WindowId RootWindow() override;

    // XSCREENSAVER_WINDOW, which XScreenSaver sets for its savers.
    std::string HostWindowVariable() override;

    // Whether `window` is the root or one of the window manager's; false
    // for a window that does not exist. Throws RuntimeError off X11 and for
    // a handle that can name no window.
    bool IsDesktopWindow(core::WindowId window) override;

    // The size of the root window of `window`'s screen. Throws RuntimeError
    // when `window` names no window.
    core::Size ScreenSizeOf(core::WindowId window) override;

    // The primary monitor's size in twips; empty without a screen.
    core::Size ScreenSizeTwips() override;

    // X11 has no window styles: they are only remembered, per window.
    std::int32_t GetWindowLongA(core::WindowId window, core::WindowLong index) override;
    std::int32_t SetWindowLongA(core::WindowId window, core::WindowLong index, std::int32_t value) override;

    // Moves our window `child` into `newParent` and returns the previous
    // parent, or 0 when `child` is not one of our windows. Throws
    // RuntimeError when `newParent` names no window. The embedded window
    // must be destroyed before this object.
    core::WindowId SetParent(core::WindowId child, core::WindowId newParent) override;

    // Places our window in its parent's coordinates and shows it when the
    // flags ask; 0 when `window` is not one of ours. A window mapped on X11
    // leaves its siblings' order alone, so `insertAfter` is not needed.
    std::int32_t SetWindowPos(core::WindowId window, core::WindowId insertAfter, std::int32_t x, std::int32_t y,
        std::int32_t cx, std::int32_t cy, core::Placement flags) override;

private:
    std::map<core::WindowId, std::int32_t> m_styles;
    // The toolkit's stand-in for the host, parent of our window's QWindow.
    std::unique_ptr<QWindow> m_host;
    std::unique_ptr<EmbeddingWatch> m_watch;
};

}
