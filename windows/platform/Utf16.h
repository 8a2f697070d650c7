#pragma once

// The program's text is UTF-8; the system's wide functions take UTF-16.
// Malformed input turns into U+FFFD rather than failing.

#include <string>
#include <string_view>

namespace korimbo::win32 {

std::wstring ToUtf16(std::string_view text);
std::string FromUtf16(std::wstring_view text);

}
