// The show's pointer loops against the system's own display count: hiding
// brings any count to -1, revealing brings it back to 0.

#include "core/SSaver1.h"
#include "support/FakePlatform.h"
#include "windows/platform/Win32SystemCalls.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorLoops, HidingEndsAtMinusOneAndRevealingAtZeroFromAnyCount)
{
    platform::FakePlatform fake;
    platform::Win32SystemCalls system;
    const platform::Platform seams { fake, fake, fake, system, fake, fake };
    SSaver1::InstallPlatform(&seams);
    for (const int start : { -3, -1, 0, 2 }) {
        // From the system's count now to `start`.
        std::int32_t count = system.ShowCursor(true) - 1;
        system.ShowCursor(false);
        while (count < start)
            count = system.ShowCursor(true);
        while (count > start)
            count = system.ShowCursor(false);

        SSaver1::HideCursor();
        EXPECT_EQ(-2, system.ShowCursor(false)) << "hidden from " << start;
        system.ShowCursor(true);
        SSaver1::RevealCursor();
        EXPECT_EQ(1, system.ShowCursor(true)) << "revealed from " << start;
        system.ShowCursor(false);
    }
    SSaver1::InstallPlatform(nullptr);
}

}
