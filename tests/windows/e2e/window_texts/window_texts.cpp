// The texts a user reads in a window of another program, for the Windows
// program's tests: the top-level window titled by the argument, then each of
// its child windows' texts, one line each. Ends with 1 when no window has
// that title.

#include <windows.h>

#include <cstdio>
#include <iterator>

namespace {

void printText(HWND window)
{
    wchar_t text[1024] {};
    ::GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    char utf8[4096] {};
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
}

BOOL CALLBACK printChild(HWND child, LPARAM)
{
    printText(child);
    return TRUE;
}

}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    const HWND window = ::FindWindowW(nullptr, argv[1]);
    if (!window)
        return 1;
    printText(window);
    ::EnumChildWindows(window, printChild, 0);
    return 0;
}
