#include "windows/gui/WindowTimer.h"

#include <algorithm>

namespace korimbo::win32 {

using namespace std::chrono;
using Clock = core::TickPace::Clock;

WindowTimer::WindowTimer(milliseconds interval, std::function<void()> handler)
    : m_pace(interval)
    , m_handler(std::move(handler))
{
}

void WindowTimer::start(::HWND window, UINT_PTR id)
{
    m_window = window;
    m_id = id;
    const Clock::time_point now = Clock::now();
    m_due = now + m_pace.period();
    armFor(now);
}

bool WindowTimer::fire(WPARAM id)
{
    if (id != m_id || !m_window)
        return false;
    // The system's timer repeats: stopped while the handler runs, it cannot
    // fire again inside a handler that lets pending messages run.
    ::KillTimer(m_window, m_id);
    if (Clock::now() >= m_due - m_pace.period() / 2) {
        m_handler();
        if (!::IsWindow(m_window))
            return true;
        m_due = m_pace.next(m_due, Clock::now());
    }
    armFor(Clock::now());
    return true;
}

// Whole milliseconds, rounded down, so that the system's clock tick that
// follows is the one the tick is due at.
void WindowTimer::armFor(Clock::time_point now)
{
    const auto wait = std::max(floor<milliseconds>(m_due - now), milliseconds(USER_TIMER_MINIMUM));
    ::SetTimer(m_window, m_id, static_cast<UINT>(wait.count()), nullptr);
}

}
