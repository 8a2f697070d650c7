#pragma once

// Ends the program once the window that the preview lives in is gone. A
// host whose process ends without destroying that window (killed, or ending
// in a hurry) takes the preview's window with it under Wine, and that
// window's timers, without a message to this process. So the watch asks
// about the host from a message-only window of its own, which nothing of
// the host's can take away.

#include "windows/gui/Window.h"
#include "windows/gui/WindowTimer.h"

namespace korimbo::win32 {

class HostWatch final : public Window {
public:
    // Watches whichever window `preview` is a child of at each check: the
    // desktop until start-up places it. Throws RuntimeError (Out of memory)
    // when the system makes no window.
    explicit HostWatch(const Window& preview);

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void check();

    const Window& m_preview;
    WindowTimer m_timer;
};

}
