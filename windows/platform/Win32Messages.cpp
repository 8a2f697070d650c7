#include "windows/platform/Win32Messages.h"

#include "core/SSaver1.h"
#include "windows/platform/ProgramEnd.h"
#include "windows/platform/Utf16.h"

#include <windows.h>

namespace korimbo::win32 {

namespace {

// Owned by the active window, the box stays above the show's window, which
// takes no input while the box is up.
void showBox(const std::string& text, std::string_view title, UINT style)
{
    ::MessageBoxW(::GetActiveWindow(), ToUtf16(text).c_str(), ToUtf16(title).c_str(), MB_OK | style);
}

}

void Win32Messages::MsgBox(const std::string& text, const std::string& title) { showBox(text, title, 0); }

void Win32Messages::ReportUnhandled(const core::RuntimeError& error)
{
    while (::ShowCursor(TRUE) < 0) { }
    showBox("Run-time error '" + std::to_string(error.number()) + "':\n\n" + error.description(),
        core::ProgramTitle, MB_ICONERROR);
    Leave(core::UnhandledFailureStatus);
}

}
