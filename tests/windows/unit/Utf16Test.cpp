/*
 * Checks that ToUtf16 and FromUtf16 carry every row across unchanged in both directions, including
 * characters beyond the basic plane and an embedded zero, and that malformed input becomes
 * replacement characters.
 */
#include "windows/platform/Utf16.h"

#include <gtest/gtest.h>

namespace korimbo {

namespace {

TEST(Utf16, TextKeepsEveryCharacterBothWays)
{
    const std::pair<std::string, std::wstring> rows[] = {
        { "", L"" },
        { "Korimbo", L"Korimbo" },
        { "Grüße", L"Gr\u00fc\u00dfe" },
        { "日本", L"\u65e5\u672c" },
        { "🎵", L"\xd83c\xdfb5" },
        { std::string("a\0b", 3), std::wstring(L"a\0b", 3) },
    };
    for (const auto& [narrow, wide] : rows) {
        EXPECT_EQ(wide, win32::ToUtf16(narrow)) << narrow;
        EXPECT_EQ(narrow, win32::FromUtf16(wide)) << narrow;
    }
}

TEST(Utf16, MalformedTextBecomesReplacementCharacters)
{
    // The "b" is a separate literal so that the hex escape ends after ff.
    EXPECT_EQ(L"a\ufffdb", win32::ToUtf16("a\xff" "b"));
    EXPECT_EQ("a\xef\xbf\xbd" "b", win32::FromUtf16(std::wstring(L"a\xd800" L"b")));
}

}

}
