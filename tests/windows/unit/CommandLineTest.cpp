/*
 * Checks that win32::ArgumentsOf cuts the program's name off a command line and returns the rest
 * as written, trailing blanks included. Quotes may group part of the name, and the blanks and tabs
 * after the name are skipped. An unclosed quote, or text that follows a closing quote directly,
 * gives nothing.
 */
#include "windows/platform/CommandLine.h"

#include <gtest/gtest.h>

namespace korimbo {

namespace {

TEST(CommandLine, TheArgumentsFollowTheProgramsName)
{
    const std::pair<std::wstring_view, std::wstring_view> rows[] = {
        { LR"(Korimbo.scr /s)", L"/s" },
        { LR"("C:\Program Files\Korimbo\Korimbo.scr" /p 1234)", L"/p 1234" },
        { LR"("C:\Program Files\Korimbo\Korimbo.scr"/c)", L"" },
        { LR"("C:\Program Files"\Korimbo.scr /c:98)", L"/c:98" },
        { L"Korimbo.scr \t  /S", L"/S" },
        { L"Korimbo.scr", L"" },
        { LR"("C:\Program Files\Korimbo.scr")", L"" },
        { L"Korimbo.scr   ", L"" },
        { LR"("C:\Program Files\Korimbo.scr /s)", L"" },
        { L"", L"" },
        { LR"(Korimbo.scr /p  "12 34"  )", LR"(/p  "12 34"  )" },
        { L"Korimbö.scr /s ä", L"/s ä" },
    };
    for (const auto& [line, arguments] : rows)
        EXPECT_EQ(arguments, win32::ArgumentsOf(line)) << std::wstring(line);
}

}

}
