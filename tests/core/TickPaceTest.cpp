/*
 * Checks how TickPace turns a timer interval into a tick period and picks the next due time.
 * Intervals shorter than 15625 µs (1/64 s) are raised to that floor, while longer ones are kept as
 * given. A late tick counts its next period from when it returned, rather than firing a burst of
 * ticks to catch up.
 */
#include "core/TickPace.h"

#include <gtest/gtest.h>

namespace korimbo {

using namespace std::chrono;
using core::TickPace;

namespace {

TEST(TickPace, IntervalsBelowASixtyFourthOfASecondTickAtThatPace)
{
    struct Row {
        milliseconds interval;
        microseconds period;
    };
    // 15 ms is below the 15625 µs floor and is raised to it; 16 ms is above it and stays 16000 µs.
    const Row rows[] = {
        { 0ms, 15625us },
        { 1ms, 15625us },
        { 15ms, 15625us },
        { 16ms, 16000us },
        { 3000ms, 3000000us },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.period, TickPace(row.interval).period()) << row.interval.count() << " ms";
}

TEST(TickPace, ALateTickIsNotMadeUpWithABurst)
{
    const TickPace pace(1ms);
    const TickPace::Clock::time_point due {};
    struct Row {
        const char* name;
        microseconds returnedAfter; // after `due`
        microseconds next;          // after `due`
    };
    // Before due + period, the next tick is due + period; from then on it is the return time plus
    // one period: 50000 + 15625 = 65625, not the grid point 62500.
    const Row rows[] = {
        { "on time", 1000us, 15625us },
        { "within its period", 15624us, 15625us },
        { "just at the next", 15625us, 31250us },
        { "three periods late", 50000us, 65625us },
    };
    for (const Row& row : rows)
        EXPECT_EQ(due + row.next, pace.next(due, due + row.returnedAfter)) << row.name;
}

}

}
