// The logic's names for the system's constants are used here, so this file
// goes without <windows.h>; the registry is set up through TestRegistry.

#include "TestRegistry.h"
#include "windows/platform/Win32SystemCalls.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform;

namespace {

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
    OSVERSIONINFO info;
    info.dwOSVersionInfoSize = sizeof info;
    EXPECT_NE(0, calls.GetVersionExA(info));
    EXPECT_EQ(VER_PLATFORM_WIN32_NT, info.dwPlatformId);
    EXPECT_GE(info.dwMajorVersion, 5u);
    EXPECT_EQ(sizeof info, info.dwOSVersionInfoSize);

    for (const std::uint32_t size : { 0u, 4u, 147u, 149u, 4096u }) {
        OSVERSIONINFO refused;
        refused.dwOSVersionInfoSize = size;
        refused.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
        EXPECT_EQ(0, calls.GetVersionExA(refused)) << size;
        EXPECT_EQ(VER_PLATFORM_WIN32_WINDOWS, refused.dwPlatformId) << size;
    }
}

TEST(Win32SystemCalls, RegistryCallsReadTheValuesAsStored)
{
    TestRegistry registry;
    registry.setText("Desktop", "Text", L"1");
    registry.setNumber("Desktop", "Number", 1);
    Win32SystemCalls calls;
    HKEY key = 0;
    ASSERT_EQ(ERROR_SUCCESS, calls.RegOpenKeyA(HKEY_CURRENT_USER, TestRegistry::SubKey("Desktop"), key));

    struct Row {
        const char* name;
        std::uint32_t type;
        std::string bytes;
    };
    const Row rows[] = {
        { "Text", REG_SZ, std::string("1", 2) },
        { "Number", REG_DWORD, std::string("\x01\x00\x00\x00", 4) },
        { "TEXT", REG_SZ, std::string("1", 2) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        char data[16];
        std::memset(data, ' ', sizeof data);
        std::uint32_t type = 0;
        std::uint32_t length = sizeof data;
        ASSERT_EQ(ERROR_SUCCESS, calls.RegQueryValueExA(key, row.name, type, data, length));
        EXPECT_EQ(row.type, type);
        EXPECT_EQ(row.bytes, std::string(data, length));
    }

    char small[1];
    std::uint32_t type = 0;
    std::uint32_t length = sizeof small;
    EXPECT_EQ(ERROR_MORE_DATA, calls.RegQueryValueExA(key, "Text", type, small, length));
    length = sizeof small;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, calls.RegQueryValueExA(key, "Missing", type, small, length));

    EXPECT_EQ(ERROR_SUCCESS, calls.RegCloseKey(key));
    EXPECT_NE(ERROR_SUCCESS, calls.RegCloseKey(key)) << "a closed key closes again";
}

TEST(Win32SystemCalls, AMissingKeyLeavesTheResultAlone)
{
    TestRegistry registry;
    HKEY key = 12345;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
        Win32SystemCalls().RegOpenKeyA(HKEY_CURRENT_USER, TestRegistry::SubKey("Nowhere"), key));
    EXPECT_EQ(12345u, key);
}

TEST(Win32SystemCalls, TheScreenSaverFlagIsTaken)
{
    Win32SystemCalls calls;
    std::int32_t unused = 0;
    EXPECT_NE(0, calls.SystemParametersInfoA(SPI_SCREENSAVERRUNNING, 1, &unused, 0));
    EXPECT_NE(0, calls.SystemParametersInfoA(SPI_SCREENSAVERRUNNING, 0, &unused, 0));
}

}
