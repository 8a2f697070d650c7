#include "windows/platform/Win32Session.h"

#include "windows/platform/CommandLine.h"
#include "windows/platform/MciControl.h"
#include "windows/platform/ProgramEnd.h"
#include "windows/platform/Utf16.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace korimbo::win32 {

namespace {

constexpr std::size_t PathLength = MAX_PATH;

// The modes the screen saver settings start; --root and --window-id name X11
// windows, which Windows has none of.
constexpr const char* Usage = R"(usage: Korimbo.scr [/c | /s | /p <window>]
  (nothing), /c  the settings dialog
  /s             the show, full screen
  /p <window>    the still preview inside that window (decimal handle)
  --help         this text
)";

// The text that a system call copies into a buffer of the length it is
// given. The call returns the text's length, at least the buffer's length
// when the text does not fit, and 0 for a failure.
template <class Copy>
std::wstring copiedText(Copy copy)
{
    std::wstring text(PathLength, L'\0');
    for (;;) {
        const DWORD length = copy(text.data(), static_cast<DWORD>(text.size()));
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(std::max<std::size_t>(length, text.size() * 2));
    }
}

}

std::string Win32Session::Command() { return FromUtf16(ArgumentsOf(::GetCommandLineW())); }

std::string Win32Session::EnvironmentVariable(const std::string& name)
{
    const std::wstring wideName = ToUtf16(name);
    return FromUtf16(copiedText(
        [&](wchar_t* buffer, DWORD size) { return ::GetEnvironmentVariableW(wideName.c_str(), buffer, size); }));
}

std::string Win32Session::AppPath()
{
    const std::wstring program
        = copiedText([](wchar_t* buffer, DWORD size) { return ::GetModuleFileNameW(nullptr, buffer, size); });
    return FromUtf16(std::wstring_view(program).substr(0, program.find_last_of(L"\\/")));
}

bool Win32Session::PrevInstance() { return !m_showLock.acquire(); }

bool Win32Session::TakeMusic() { return m_musicLock.acquire(); }

std::unique_ptr<core::TunePlayer> Win32Session::CreateTunePlayer() { return std::make_unique<MciControl>(); }

void Win32Session::EndNow() { Leave(EXIT_SUCCESS); }

void Win32Session::ShowUsage()
{
    std::fputs(Usage, stdout);
    Leave(EXIT_SUCCESS);
}

void Win32Session::Refuse(const std::string& reason)
{
    std::fprintf(stderr, "korimbo: %s\n", reason.c_str());
    Leave(core::RefusedCommandStatus);
}

}
