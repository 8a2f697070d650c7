#include "windows/platform/Win32DesktopLink.h"

#include "windows/platform/Utf16.h"
#include "windows/platform/WindowHandle.h"

#include <shellapi.h>

#include <cstdint>

namespace korimbo::win32 {

namespace {

// The shell's answers at and below this mean that no handler took the
// address.
constexpr std::intptr_t LastShellFailure = 32;

}

bool Win32DesktopLink::OpenAddress(core::WindowId owner, const std::string& address)
{
    const HINSTANCE result
        = ::ShellExecuteW(ToSystem(owner), L"open", ToUtf16(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<std::intptr_t>(result) > LastShellFailure;
}

}
