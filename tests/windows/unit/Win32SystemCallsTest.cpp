// The registry is set up through TestRegistry.

#include "TestRegistry.h"
#include "windows/platform/Win32SystemCalls.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korimbo {

using namespace core;
using namespace win32;

namespace {

// Hiding twice and showing twice moves the count down, down-1, down, down+1; since the first hide
// answered down, the count ends where it started.
TEST(Win32SystemCalls, ShowCursorMovesTheSystemsOwnCount)
{
    // Two objects move one count, the thread's.
    Win32SystemCalls first;
    Win32SystemCalls second;
    const std::int32_t down = first.ShowCursor(false);
    EXPECT_EQ(down - 1, second.ShowCursor(false));
    EXPECT_EQ(down, first.ShowCursor(true));
    EXPECT_EQ(down + 1, second.ShowCursor(true));
}

TEST(Win32SystemCalls, GetVersionExAAnswersForTheNtFamilyAndRefusesAWrongSize)
{
    Win32SystemCalls calls;
    VersionRecord info;
    info.size = sizeof info;
    EXPECT_NE(0, calls.GetVersionExA(info));
    EXPECT_EQ(PlatformId::NtFamily, info.platformId);
    // Any NT-family answer has a major version of at least 5.
    EXPECT_GE(info.majorVersion, 5u);
    EXPECT_EQ(sizeof info, info.size);

    // Sizes below, just around and far above the record's own are all refused, and a refused
    // record keeps the platformId it was given.
    for (const std::uint32_t size : { 0u, 4u, 147u, 149u, 4096u }) {
        VersionRecord refused;
        refused.size = size;
        refused.platformId = PlatformId::Windows95Family;
        EXPECT_EQ(0, calls.GetVersionExA(refused)) << size;
        EXPECT_EQ(PlatformId::Windows95Family, refused.platformId) << size;
    }
}

TEST(Win32SystemCalls, RegistryCallsReadTheValuesAsStored)
{
    TestRegistry registry;
    registry.setText("Desktop", "Text", L"1");
    registry.setNumber("Desktop", "Number", 1);
    Win32SystemCalls calls;
    RegistryKey key {};
    ASSERT_EQ(RegistryResult::Ok, calls.RegOpenKeyA(RegistryKey::CurrentUser, TestRegistry::SubKey("Desktop"), key));

    struct Row {
        const char* name;
        RegistryValueType type;
        std::string bytes;
    };
    // Text is "1" with its terminating null, two bytes; Number is 1 as four little-endian bytes;
    // the TEXT row shows that value names match whatever their case.
    const Row rows[] = {
        { "Text", RegistryValueType::Text, std::string("1", 2) },
        { "Number", RegistryValueType::Number, std::string("\x01\x00\x00\x00", 4) },
        { "TEXT", RegistryValueType::Text, std::string("1", 2) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        char data[16];
        // Filled with blanks, so only the bytes up to the returned length are compared.
        std::memset(data, ' ', sizeof data);
        RegistryValueType type {};
        std::uint32_t length = sizeof data;
        ASSERT_EQ(RegistryResult::Ok, calls.RegQueryValueExA(key, row.name, type, data, length));
        EXPECT_EQ(row.type, type);
        EXPECT_EQ(row.bytes, std::string(data, length));
    }

    char small[1];
    RegistryValueType type {};
    std::uint32_t length = sizeof small;
    // A one-byte buffer cannot hold the two bytes of Text.
    EXPECT_EQ(RegistryResult::MoreData, calls.RegQueryValueExA(key, "Text", type, small, length));
    length = sizeof small;
    EXPECT_EQ(RegistryResult::FileNotFound, calls.RegQueryValueExA(key, "Missing", type, small, length));

    EXPECT_EQ(RegistryResult::Ok, calls.RegCloseKey(key));
    // Closing the same key a second time must not report Ok.
    EXPECT_NE(RegistryResult::Ok, calls.RegCloseKey(key)) << "a closed key closes again";
}

TEST(Win32SystemCalls, AMissingKeyLeavesTheResultAlone)
{
    TestRegistry registry;
    // Given a value beforehand, to show that a failed open leaves it untouched.
    auto key = static_cast<RegistryKey>(12345);
    EXPECT_EQ(RegistryResult::FileNotFound,
        Win32SystemCalls().RegOpenKeyA(RegistryKey::CurrentUser, TestRegistry::SubKey("Nowhere"), key));
    EXPECT_EQ(static_cast<RegistryKey>(12345), key);
}

TEST(Win32SystemCalls, TheScreenSaverFlagIsTaken)
{
    Win32SystemCalls calls;
    std::int32_t unused = 0;
    // Sets the flag with 1 and clears it with 0; both calls must succeed.
    EXPECT_NE(0, calls.SystemParametersInfoA(SystemParameter::ScreenSaverRunning, 1, &unused, 0));
    EXPECT_NE(0, calls.SystemParametersInfoA(SystemParameter::ScreenSaverRunning, 0, &unused, 0));
}

}

}
