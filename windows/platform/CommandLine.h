#pragma once

// The arguments in a Windows command line, which holds the program's name
// first.

#include <string_view>

namespace korimbo::win32 {

// What follows the program's name, blanks after the name skipped, as it
// stands. The name ends at the first blank outside double quotes, as the C
// runtime reads it.
std::wstring_view ArgumentsOf(std::wstring_view commandLine);

}
