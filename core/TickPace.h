#pragma once

// The pace of a window timer: an interval below 1/64 s ticks every 1/64 s
// (the resolution the NT family gives a 1 ms timer, which sets the show's
// pace), and a tick that comes late is not made up with a burst.

#include <algorithm>
#include <chrono>

namespace korimbo::core {

class TickPace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds Floor { 15625 };

    explicit TickPace(std::chrono::milliseconds interval)
        : m_period(std::max<std::chrono::microseconds>(interval, Floor))
    {
    }

    std::chrono::microseconds period() const { return m_period; }

    // When the tick after the one due at `due` falls, its handler having
    // returned at `now`: one period on, or one period from now when that
    // time has passed already.
    Clock::time_point next(Clock::time_point due, Clock::time_point now) const
    {
        const Clock::time_point following = due + m_period;
        return following <= now ? now + m_period : following;
    }

private:
    std::chrono::microseconds m_period;
};

}
