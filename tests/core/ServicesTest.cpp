/*
 * Tests core services that run through the fake system sys from CoreFixture. They cover cursor
 * show counts, the OS family derived from the platform id, registry values read as text, the
 * system-key switch and ending the saver. They also cover case-insensitive settings and how
 * handler failures reach ReportUnhandled. Each test sets fields on sys or core::Program, calls one
 * core function and checks the state or the recorded calls. Tables run row by row, with
 * SCOPED_TRACE naming each row.
 */
#include "tests/fakes/CoreFixture.h"

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace korimbo {

using namespace core;
using namespace fakes;

namespace {

using Services = CoreFixture;

TEST_F(Services, CursorLoopsStopOnTheFirstCountPastTheLine)
{
    struct Row {
        const char* name;
        int start;
        bool reveal;
        int expected;
    };
    // HideCursor lowers the count until it is below zero, and RevealCursor raises it until it is
    // zero or more. Each takes at least one step: from 2, hiding goes 1, 0, -1, and from 0,
    // revealing still goes to 1.
    const Row rows[] = {
        { "hide a shown cursor", 0, false, -1 },
        { "hide a hidden cursor goes one further", -1, false, -2 },
        { "hide from a high count loops down", 2, false, -1 },
        { "reveal a hidden cursor", -1, true, 0 },
        { "reveal a shown cursor still raises it", 0, true, 1 },
        { "reveal from deep down loops up", -3, true, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sys->cursorCount = row.start;
        row.reveal ? core::RevealCursor() : core::HideCursor();
        EXPECT_EQ(row.expected, sys->cursorCount);
    }
}

TEST_F(Services, OsFamilyFollowsThePlatformId)
{
    // Platform id 1 maps to 95 and 2 to NT. Any other id, below or above, gives Unknown.
    const std::pair<std::uint32_t, const char*> rows[] = { { 1, "95" }, { 2, "NT" }, { 0, "Unknown" }, { 3, "Unknown" } };
    for (const auto& [id, family] : rows) {
        sys->platformId = static_cast<PlatformId>(id);
        EXPECT_EQ(family, core::GetOsFamily()) << id;
        // OsInfo.size is set to 148 on every call, whatever the family.
        EXPECT_EQ(148u, core::Program.OsInfo.size);
    }
}

TEST_F(Services, RegistryReadsAsText)
{
    struct Row {
        const char* name;
        RegistryValueType type;
        std::string data;
        const char* expected;
    };
    // The length of 2 keeps the terminating zero byte, as stored text values include it.
    const std::string one("1", 2);
    const std::string dwordOne("\x01\x00\x00\x00", 4);
    const std::string dwordZero("\x00\x00\x00\x00", 4);
    const std::string dwordBig("\x39\x30\x00\x00", 4); // 12345: only three digits survive
    // Number values read as three zero-padded characters, so 1 reads 001. A text of 2047
    // characters plus its terminator comes back whole, while one character more makes the read
    // give Not Found.
    const Row rows[] = {
        { "string 1", RegistryValueType::Text, one, "1" },
        { "number 1", RegistryValueType::Number, dwordOne, "001" },
        { "number 0", RegistryValueType::Number, dwordZero, "000" },
        { "wide number is cut to three characters", RegistryValueType::Number, dwordBig, "123" },
        { "empty string", RegistryValueType::Text, std::string(1, '\0'), "" },
        { "just fits", RegistryValueType::Text, std::string(2047, 'x') + '\0', nullptr },
        { "longer than the buffer", RegistryValueType::Text, std::string(2048, 'x') + '\0', "Not Found" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sys->registry["Control Panel\\Desktop"]["ScreenSaveUsePassword"] = { row.type, row.data };
        const std::string text = core::ReadRegistryValue(RegistryKey::CurrentUser, "Control Panel\\Desktop",
            "ScreenSaveUsePassword");
        // A nullptr expected value stands for the 2047-character text, which is too long to write
        // in the table.
        EXPECT_EQ(row.expected ? row.expected : std::string(2047, 'x'), text);
        EXPECT_TRUE(sys->openKeys.empty()) << "the key stays open";
    }
}

TEST_F(Services, MissingRegistryEntriesReadNotFoundAndCloseAnyway)
{
    // The key exists but holds no values, so the first row misses a value and the second misses
    // the whole key.
    sys->registry["Control Panel\\Desktop"] = {};
    const std::pair<const char*, const char*> rows[] = {
        { "Control Panel\\Desktop", "ScreenSaveUsePassword" }, // no such value
        { "Control Panel\\Nowhere", "ScreenSaveUsePassword" }, // no such key
    };
    for (const auto& [key, value] : rows) {
        sys->calls.clear();
        EXPECT_EQ("Not Found",
            core::ReadRegistryValue(RegistryKey::CurrentUser, key, value));
        EXPECT_TRUE(sys->openKeys.empty());
        // RegCloseKey must be the last recorded call even when the lookup failed.
        EXPECT_TRUE(sys->calls.back().starts_with("RegCloseKey")) << key;
    }
}

TEST_F(Services, SystemKeysOnlyOnThe95FamilyWithAPassword)
{
    struct Row {
        const char* name;
        const char* family;
        std::int16_t password;
        const char* action;
        std::optional<bool> expected;
    };
    // Only the 95 family with a nonzero password flag acts. Disable in any letter case sets
    // screenSaverRunning to true, enable sets it to false, and any other word leaves it unset. The
    // family must equal 95 exactly, so a trailing blank fails.
    const Row rows[] = {
        { "disable", "95", 1, "disable", true },
        { "capitals", "95", 1, "DISABLE", true },
        { "mixed case", "95", 1, "Disable", true },
        { "enable", "95", 1, "Enable", false },
        { "other action", "95", 1, "lock", std::nullopt },
        { "no password", "95", 0, "disable", std::nullopt },
        { "NT family", "NT", 1, "disable", std::nullopt },
        { "family is compared exactly", "95 ", 1, "disable", std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset makes a row that does nothing show as an empty optional rather than the
        // previous row's value.
        sys->screenSaverRunning.reset();
        core::Program.OsFamily = row.family;
        core::Program.UsePassword = row.password;
        core::SetSystemKeys(row.action);
        EXPECT_EQ(row.expected, sys->screenSaverRunning);
    }
}

TEST_F(Services, EndSaverRevealsReleasesAndEnds)
{
    // With the 95 family and a password, EndSaver raises the cursor count from -1 to 0, sets
    // screenSaverRunning to false and ends with EndNow as the last call.
    core::Program.OsFamily = "95";
    core::Program.UsePassword = 1;
    sys->cursorCount = -1;
    core::EndSaver();
    EXPECT_EQ(0, sys->cursorCount);
    EXPECT_EQ(std::optional<bool>(false), sys->screenSaverRunning);
    EXPECT_EQ("EndNow", sys->calls.back());
}

TEST_F(Services, SettingNamesIgnoreCase)
{
    // The read gives its default of 1 before any write. A write under the dialog application is
    // then seen by the show application's read, even with other letter case in the section and the
    // key.
    EXPECT_EQ("1", core::ReadSetting(core::ShowApplication, "Options", "Music", 1));
    core::WriteSetting(core::DialogApplication, "Options", "Music", "0");
    EXPECT_EQ("0", core::ReadSetting(core::ShowApplication, "OPTIONS", "music", 1));
}

// Without a platform installed, the logic says so instead of following a
// null pointer.
TEST(PlatformDeathTest, SysWithoutAPlatformSaysWhatIsMissing)
{
    // With no platform, core::Sys() ends the process with this message. EXPECT_DEATH takes the
    // text as a regular expression, so each dot matches any character, the parentheses included.
    core::InstallPlatform(nullptr);
    EXPECT_DEATH((void)core::Sys(), "korimbo: no platform installed .InstallPlatform comes first.");
}

TEST_F(Services, HandlerFailuresReachTheReport)
{
    // RunHandler catches the RuntimeError and passes its number, 13, to ReportUnhandled instead of
    // letting it escape.
    core::RunHandler([] { throw RuntimeError::TypeMismatch(); });
    EXPECT_EQ("ReportUnhandled(13)", sys->calls.back());
}

// Whatever a handler throws of the standard library's reaches the report
// too, under the runtime's number for that kind of failure, instead of
// unwinding through the toolkit's event loop.
TEST_F(Services, EveryStandardFailureOfAHandlerReachesTheReport)
{
    struct Row {
        const char* thrown;
        std::function<void()> handler;
        int number;
        std::string description;
    };
    // Standard exceptions map to fixed numbers and descriptions: out_of_range to 9, bad_alloc to
    // 7, and logic_error and runtime_error both to 51. A RuntimeError keeps its own number, 53,
    // and a description that names the file.
    const Row rows[] = {
        { "a runtime error", [] { throw RuntimeError::FileNotFound("Korimbo.mid"); }, 53,
            "File not found: Korimbo.mid" },
        { "std::out_of_range from at()", [] { (void)std::vector<int>().at(3); }, 9, "Subscript out of range" },
        { "std::bad_alloc", [] { throw std::bad_alloc(); }, 7, "Out of memory" },
        { "std::logic_error", [] { throw std::logic_error("broken"); }, 51, "Internal error" },
        { "std::runtime_error", [] { throw std::runtime_error("broken"); }, 51, "Internal error" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.thrown);
        sys->calls.clear();
        sys->reports.clear();
        core::RunHandler(row.handler);
        // The whole call list must equal the single ReportUnhandled entry, and exactly one report
        // must be stored per failure.
        EXPECT_EQ(std::vector<std::string> { "ReportUnhandled(" + std::to_string(row.number) + ")" }, sys->calls);
        ASSERT_EQ(1u, sys->reports.size());
        EXPECT_EQ(row.description, sys->reports.front().description());
    }
}

}

}
