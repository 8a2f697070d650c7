#include "core/RuntimeError.h"
#include "windows/platform/Utf16.h"
#include "windows/platform/Win32Messages.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace korimbo {

namespace {

// What a message box of this thread showed, read by a timer while it was up;
// the timer then presses its OK button.
struct BoxSeen {
    std::wstring title;
    std::wstring text;
    std::wstring buttons;
    bool icon = false;
    // Called once the box has been read, while it is still up.
    std::function<void(const BoxSeen&)> read;
};

BoxSeen* seen = nullptr;
constexpr UINT ReadInterval = 50;

BOOL CALLBACK readControl(HWND control, LPARAM)
{
    if (!::IsWindowVisible(control))
        return TRUE;
    wchar_t className[32] {};
    ::GetClassNameW(control, className, 32);
    wchar_t text[256] {};
    ::GetWindowTextW(control, text, 256);
    if (::lstrcmpiW(className, L"Button") == 0)
        seen->buttons += std::wstring(text) + L';';
    else if ((::GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        seen->icon = seen->icon || ::SendMessageW(control, STM_GETICON, 0, 0) != 0;
    else if (text[0])
        seen->text = text;
    return TRUE;
}

BOOL CALLBACK readBox(HWND window, LPARAM found)
{
    wchar_t className[32] {};
    ::GetClassNameW(window, className, 32);
    if (::lstrcmpW(className, L"#32770") != 0 || !::IsWindowVisible(window))
        return TRUE;
    wchar_t title[256] {};
    ::GetWindowTextW(window, title, 256);
    seen->title = title;
    ::EnumChildWindows(window, readControl, 0);
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

void CALLBACK readAndClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    bool found = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), readBox, reinterpret_cast<LPARAM>(&found));
    if (!found)
        return;
    ::KillTimer(nullptr, timer);
    if (seen->read)
        seen->read(*seen);
}

// Runs `show`, which puts up a box of this thread, and reads that box.
template <class Show>
BoxSeen readBoxOf(Show show, std::function<void(const BoxSeen&)> read = {})
{
    BoxSeen box;
    box.read = std::move(read);
    seen = &box;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, ReadInterval, readAndClose);
    show();
    ::KillTimer(nullptr, timer);
    seen = nullptr;
    return box;
}

TEST(Win32Messages, MsgBoxShowsTheTextWithOneOkButtonAndNoIcon)
{
    const BoxSeen box
        = readBoxOf([] { win32::Win32Messages().MsgBox("Grüße\nzwei Zeilen", "Korimbo — Titel"); });
    EXPECT_EQ(L"Korimbo — Titel", box.title);
    EXPECT_EQ(L"Grüße\nzwei Zeilen", box.text);
    EXPECT_EQ(L"OK;", box.buttons);
    EXPECT_FALSE(box.icon);
}

// The report ends the process, so it runs in a child, which says on stderr
// what its box showed and where the pointer's count stood.
TEST(Win32MessagesDeathTest, TheUnhandledReportShowsTheErrorWithThePointerAndEndsWithStatus1)
{
    const auto report = [] {
        ::ShowCursor(FALSE);
        ::ShowCursor(FALSE);
        readBoxOf(
            [] { win32::Win32Messages().ReportUnhandled(core::RuntimeError::FileNotFound("password.cpl")); },
            [](const BoxSeen& box) {
                const int cursor = ::ShowCursor(TRUE) - 1;
                ::ShowCursor(FALSE);
                std::wstring text = box.text;
                std::replace(text.begin(), text.end(), L'\n', L'/');
                std::fprintf(stderr, "%s|%s|%s|%s|cursor %d\n", win32::FromUtf16(box.title).c_str(),
                    win32::FromUtf16(text).c_str(), win32::FromUtf16(box.buttons).c_str(),
                    box.icon ? "icon" : "no icon", cursor);
            });
    };
    EXPECT_EXIT(report(), testing::ExitedWithCode(1),
        "SCRNSAVE:Korimbo\\|Run-time error '53'://File not found: password\\.cpl\\|OK;\\|icon\\|cursor 0");
}

}

}
