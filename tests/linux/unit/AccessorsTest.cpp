// Each accessor of an object that start-up installs says what is missing
// when nothing is installed, instead of following a null pointer.

#include "core/Platform.h"
#include "linux/platform/Desktop.h"

#include <gtest/gtest.h>

#include <functional>

namespace korimbo {

namespace {

TEST(AccessorDeathTest, WithNothingInstalledEachSaysWhatIsMissing)
{
    // The toolkit's threads run in this process: the dying one starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Row {
        const char* accessor;
        std::function<void()> use;
        const char* said;
    };
    const Row rows[] = {
        { "Sys", [] { (void)core::Sys(); }, "korimbo: no platform installed .InstallPlatform comes first." },
        { "TheDesktop", [] { (void)qt::TheDesktop(); },
            "korimbo: no desktop installed .InstallDesktop comes first." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.accessor);
        EXPECT_DEATH(row.use(), row.said);
    }
}

}

}
