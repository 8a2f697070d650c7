#pragma once

// A timer of a window at the pace core::TickPace sets. The system's timers
// fire on its clock's ticks (1/64 s unless a program asked for finer ones;
// Wine's every 10 ms at least), so each tick is asked for a little early
// and its handler runs once the tick is within half a period of its time:
// the ticks keep to their pace on either clock, never one fewer for a timer
// that came a hair too soon. The next tick is armed only after the handler
// has returned, and not at all once the handler closed the window.

#include "core/TickPace.h"

#include <windows.h>

#include <chrono>
#include <functional>

namespace korimbo::win32 {

class WindowTimer {
public:
    WindowTimer(std::chrono::milliseconds interval, std::function<void()> handler);

    // Starts the timer on `window`, whose WM_TIMER with `id` it takes.
    void start(::HWND window, UINT_PTR id);
    // A WM_TIMER of the window: true when it was this timer's.
    bool fire(WPARAM id);

private:
    void armFor(core::TickPace::Clock::time_point now);

    core::TickPace m_pace;
    std::function<void()> m_handler;
    ::HWND m_window = nullptr;
    UINT_PTR m_id = 0;
    core::TickPace::Clock::time_point m_due;
};

}
