/*
 * Skips the program's name, a run of characters in which quotes make blanks part of the name, then
 * the blanks after it, and returns the rest.
 */
#include "windows/platform/CommandLine.h"

namespace korimbo::win32 {

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}

std::wstring_view ArgumentsOf(std::wstring_view commandLine)
{
    std::size_t at = 0;
    bool quoted = false;
    for (; at < commandLine.size(); ++at) {
        if (commandLine[at] == L'"')
            quoted = !quoted;
        else if (!quoted && isBlank(commandLine[at]))
            break;
    }
    while (at < commandLine.size() && isBlank(commandLine[at]))
        ++at;
    return commandLine.substr(at);
}

}
