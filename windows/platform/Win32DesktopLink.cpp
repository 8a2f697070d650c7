#include "windows/platform/Win32DesktopLink.h"

#include "windows/platform/Utf16.h"
#include "windows/platform/WindowHandle.h"

#include <shellapi.h>

namespace platform {

namespace {

// The shell tells an absent text apart from an empty one.
const wchar_t* textOrNone(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}

std::intptr_t Win32DesktopLink::ShellExecuteA(HWND owner, const std::string& operation, const std::string& file,
    const std::string& parameters, const std::string& directory, std::int32_t showCommand)
{
    const std::wstring wideOperation = ToUtf16(operation);
    const std::wstring wideParameters = ToUtf16(parameters);
    const std::wstring wideDirectory = ToUtf16(directory);
    const HINSTANCE result = ::ShellExecuteW(ToSystem(owner), textOrNone(wideOperation), ToUtf16(file).c_str(),
        textOrNone(wideParameters), textOrNone(wideDirectory), showCommand);
    return reinterpret_cast<std::intptr_t>(result);
}

}
