#include "MessageLoop.h"
#include "TestFolder.h"
#include "windows/platform/Utf16.h"
#include "windows/platform/Win32DesktopLink.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

using platform::Win32DesktopLink;

namespace {

// The shell's answers at and below this mean that no handler took the file.
constexpr std::intptr_t LastFailure = 32;

std::string utf8(const std::filesystem::path& path) { return platform::FromUtf16(path.wstring()); }

// The command interpreter writes a file into the directory it was started
// in, which shows the parameters and the directory arrived whole.
TEST(Win32DesktopLink, TheShellStartsTheFileWithItsParametersInItsDirectory)
{
    const TestFolder folder(L"Korimbo Link ä");
    const std::intptr_t result = Win32DesktopLink().ShellExecuteA(
        0, "open", "cmd.exe", "/c echo grüße> \"mark ü.txt\"", utf8(folder.path()), SW_HIDE);
    EXPECT_GT(result, LastFailure);
    const std::filesystem::path mark = folder.path() / L"mark ü.txt";
    EXPECT_TRUE(RunMessagesUntil([&] { return std::filesystem::exists(mark); }));
    // The interpreter holds its directory until it has ended.
    EXPECT_TRUE(RunMessagesUntil([&] {
        std::error_code busy;
        std::filesystem::remove_all(folder.path(), busy);
        return !busy;
    }));
}

TEST(Win32DesktopLink, AMissingFileIsRefused)
{
    const TestFolder folder(L"Korimbo Link ä");
    EXPECT_EQ(SE_ERR_FNF,
        Win32DesktopLink().ShellExecuteA(0, "", utf8(folder.path() / L"missing ö.txt"), "", "", SW_SHOWNORMAL));
}

}
