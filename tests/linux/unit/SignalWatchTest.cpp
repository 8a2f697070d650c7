#include "linux/platform/SignalWatch.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace korimbo {

using qt::SignalWatch;

namespace {

constexpr int ArrivalWaitMs = 5000;

// Each signal that asks the program to end reaches the handler on the UI
// thread, through the event loop, and only once: the handler is the
// program's own way out.
TEST(SignalWatch, EachEndSignalReachesTheHandlerOnTheUiThread)
{
    for (const int number : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(number);
        std::optional<int> caught;
        bool onUiThread = false;
        const SignalWatch watch([&](int signal) {
            caught = signal;
            onUiThread = QThread::currentThread() == qApp->thread();
        });
        std::raise(number);
        EXPECT_FALSE(caught) << "the handler ran inside the signal handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return caught.has_value(); }, ArrivalWaitMs));
        EXPECT_EQ(number, caught.value_or(0));
        EXPECT_TRUE(onUiThread);
    }
}

}

}
