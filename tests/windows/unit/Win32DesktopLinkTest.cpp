#include "MessageLoop.h"
#include "TestFolder.h"
#include "windows/platform/Utf16.h"
#include "windows/platform/Win32DesktopLink.h"

#include <gtest/gtest.h>

namespace korimbo {

using win32::Win32DesktopLink;

namespace {

std::string utf8(const std::filesystem::path& path) { return win32::FromUtf16(path.wstring()); }

// The shell takes a file's path as an address too: a command script, whose
// handler is the command interpreter, writes a mark beside itself, which
// shows that the address arrived whole and its handler ran.
TEST(Win32DesktopLink, TheShellHandsTheAddressToItsHandler)
{
    const TestFolder folder(L"Korimbo Link \u00e4");
    const std::filesystem::path script = folder.write(L"open \u00fc.cmd", "@echo opened> \"%~dp0mark.txt\"\r\n");
    EXPECT_TRUE(Win32DesktopLink().OpenAddress(0, utf8(script)));
    const std::filesystem::path mark = folder.path() / L"mark.txt";
    EXPECT_TRUE(RunMessagesUntil([&] { return std::filesystem::exists(mark); }));
    // The interpreter holds its script until it has ended.
    EXPECT_TRUE(RunMessagesUntil([&] {
        std::error_code busy;
        std::filesystem::remove_all(folder.path(), busy);
        return !busy;
    }));
}

TEST(Win32DesktopLink, AnAddressThatNoHandlerTakesIsRefused)
{
    const TestFolder folder(L"Korimbo Link \u00e4");
    EXPECT_FALSE(Win32DesktopLink().OpenAddress(0, utf8(folder.path() / L"missing \u00f6.txt")));
}

}

}
