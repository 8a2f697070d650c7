#include "linux/qt/WindowTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace korimbo {

using namespace std::chrono_literals;
using qt::WindowTimer;

namespace {

constexpr int EventTimeoutMs = 10000;

// Processes events until `done` or the timeout; whether `done` came.
bool processUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < EventTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(WindowTimer, AHandlerThatProcessesEventsIsNeverEnteredAgain)
{
    WindowTimer timer(1ms);
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    QObject::connect(&timer, &WindowTimer::Timer, [&] {
        deepest = std::max(deepest, ++depth);
        ++ticks;
        // Events for several periods, the timer's own among them had it
        // been armed.
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 50)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        --depth;
    });
    timer.start();
    ASSERT_TRUE(processUntil([&] { return ticks >= 3; }));
    EXPECT_EQ(1, deepest);
}

TEST(WindowTimer, AHandlerMayDestroyItsOwnTimer)
{
    auto* timer = new WindowTimer(1ms);
    int ticks = 0;
    QObject::connect(timer, &WindowTimer::Timer, [&] {
        ++ticks;
        delete timer;
    });
    timer->start();
    ASSERT_TRUE(processUntil([&] { return ticks == 1; }));
    // Whatever was still due for the timer runs now, and must not touch it.
    QCoreApplication::processEvents();
    EXPECT_EQ(1, ticks);
}

}

}
