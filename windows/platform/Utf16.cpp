/*
 * Converts between UTF-8 and UTF-16 with the system's conversions, each in two passes: the first
 * asks for the length and the second fills a string of that size.
 */
#include "windows/platform/Utf16.h"

#include <windows.h>

namespace korimbo::win32 {

std::wstring ToUtf16(std::string_view text)
{
    // An empty input returns at once, since the system's conversion fails on a zero length.
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int wideLength = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), wideLength);
    return wide;
}

std::string FromUtf16(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int narrowLength = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), narrowLength, nullptr, nullptr);
    return narrow;
}

}
