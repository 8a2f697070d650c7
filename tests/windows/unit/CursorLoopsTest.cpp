// The show's pointer loops against the system's own display count: hiding
// takes the count below 0 (one step from a count already there), revealing
// brings it back to 0.

#include "core/SSaver1.h"
#include "tests/fakes/FakePlatform.h"
#include "windows/platform/Win32SystemCalls.h"

#include <gtest/gtest.h>

namespace korimbo {

namespace {

TEST(CursorLoops, HidingGoesBelowZeroAndRevealingBackToZeroFromAnyCount)
{
    fakes::FakePlatform fake;
    win32::Win32SystemCalls system;
    const core::Platform seams { fake, fake, fake, system, fake, fake };
    core::InstallPlatform(&seams);
    struct Row {
        int start;
        int hidden;
    };
    for (const auto [start, hidden] : { Row { -3, -4 }, Row { -1, -2 }, Row { 0, -1 }, Row { 2, -1 } }) {
        // From the system's count now to `start`.
        std::int32_t count = system.ShowCursor(true) - 1;
        system.ShowCursor(false);
        while (count < start)
            count = system.ShowCursor(true);
        while (count > start)
            count = system.ShowCursor(false);

        core::HideCursor();
        EXPECT_EQ(hidden - 1, system.ShowCursor(false)) << "hidden from " << start;
        system.ShowCursor(true);
        core::RevealCursor();
        EXPECT_EQ(1, system.ShowCursor(true)) << "revealed from " << start;
        system.ShowCursor(false);
    }
    core::InstallPlatform(nullptr);
}

}

}
