/*
 * Tests Win32Session against the test program's own process: the command tail and program folder,
 * environment variables read as UTF-8, the one-at-a-time claims on the show and on the music, and
 * the ways the session ends the process. The endings run as death tests, each in a child process,
 * which are checked by exit code and stderr.
 */
#include "windows/platform/Utf16.h"
#include "windows/platform/Win32Session.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace korimbo {

using win32::Win32Session;

namespace {

// Set and finally removed by the environment test.
constexpr char Variable[] = "KORIMBO_TEST_VARIABLE";

// The test program's arguments as the C runtime split them, joined by
// blanks: the command line's tail as long as no argument holds a blank or a
// quote, as none of those the tests are run with do.
std::string ownArguments()
{
    std::string joined;
    // Index 0 is the program itself, so the tail starts at 1.
    for (int i = 1; i < __argc; ++i) {
        if (i > 1)
            joined += ' ';
        joined += __argv[i];
    }
    return joined;
}

TEST(Win32Session, CommandAndAppPathAreTheTestProgramsOwn)
{
    Win32Session session;
    EXPECT_EQ(ownArguments(), session.Command());
    const std::string folder = session.AppPath();
    ASSERT_FALSE(folder.empty());
    // AppPath carries no trailing backslash, so the program name is appended after one.
    EXPECT_NE('\\', folder.back());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES,
        ::GetFileAttributesW(win32::ToUtf16(folder + "\\korimbo_windows_tests.exe").c_str()));
}

TEST(Win32Session, EnvironmentVariablesReadAsUtf8)
{
    Win32Session session;
    // Rows: a value with non-ASCII letters and a character outside the BMP, an empty value, and
    // nullptr, which removes the variable; the last two both read as an empty string.
    const std::pair<const wchar_t*, std::string> rows[] = {
        { L"Wert ä 🎵", "Wert ä 🎵" },
        { L"", "" },
        { nullptr, "" },
    };
    for (const auto& [value, text] : rows) {
        ::SetEnvironmentVariableW(win32::ToUtf16(Variable).c_str(), value);
        EXPECT_EQ(text, session.EnvironmentVariable(Variable)) << text;
    }
    // Longer than the first buffer that is tried.
    const std::wstring wide(1000, L'x');
    ::SetEnvironmentVariableW(win32::ToUtf16(Variable).c_str(), wide.c_str());
    EXPECT_EQ(std::string(1000, 'x'), session.EnvironmentVariable(Variable));
    ::SetEnvironmentVariableW(win32::ToUtf16(Variable).c_str(), nullptr);
}

TEST(Win32Session, OneShowAndOneTuneAtATime)
{
    auto first = std::make_unique<Win32Session>();
    Win32Session second;
    EXPECT_FALSE(first->PrevInstance());
    EXPECT_TRUE(second.PrevInstance()) << "a second show started";
    EXPECT_FALSE(first->PrevInstance()) << "the running show asks again";
    EXPECT_TRUE(first->TakeMusic());
    EXPECT_FALSE(second.TakeMusic()) << "a second tune started";
    EXPECT_TRUE(first->TakeMusic()) << "the player asks again";

    // Once first is destroyed, second can claim both the show and the tune; each message names
    // what a failure would mean.
    first.reset();
    EXPECT_FALSE(second.PrevInstance()) << "a show that is gone still blocks the next";
    EXPECT_TRUE(second.TakeMusic()) << "a player that is gone still holds the tune";
}

TEST(Win32SessionDeathTest, TheProgramEndsAsAsked)
{
    // EndNow and ShowUsage exit with 0, and ShowUsage writes nothing to stderr; Refuse exits with
    // 2 and writes "korimbo: " followed by its reason and a newline.
    EXPECT_EXIT(Win32Session().EndNow(), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Win32Session().ShowUsage(), testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(Win32Session().Refuse("no window 0x5 to draw in"), testing::ExitedWithCode(2),
        "^korimbo: no window 0x5 to draw in\n$");
}

}

}
