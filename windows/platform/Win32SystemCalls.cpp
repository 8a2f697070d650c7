#include "windows/platform/Win32SystemCalls.h"

#include "core/RuntimeError.h"
#include "core/WinTypes.h"

namespace {

// The logic's number for the predefined key, taken before <windows.h> makes
// its name a macro for the system's handle.
constexpr platform::HKEY LogicCurrentUser = platform::HKEY_CURRENT_USER;

}

#include "windows/platform/WindowHandle.h"

#include <cstring>
#include <memory>
#include <type_traits>

// The system's side lives outside namespace platform, where the HKEY in the
// system's macros is the system's own type.
namespace {

constexpr char PasswordLibrary[] = "password.cpl";
constexpr char PasswordEntry[] = "VerifyScreenSavePwd";

using VerifyScreenSavePwdProc = BOOL(WINAPI*)(::HWND);
using Library = std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&::FreeLibrary)>;

// The logic spells the predefined key in 32 bits; the system's handle is
// that number sign-extended.
::HKEY toSystem(platform::HKEY key)
{
    return key == LogicCurrentUser ? HKEY_CURRENT_USER : reinterpret_cast<::HKEY>(key);
}

}

namespace platform {

std::int32_t Win32SystemCalls::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

std::int32_t Win32SystemCalls::GetVersionExA(OSVERSIONINFO& info)
{
    static_assert(sizeof(OSVERSIONINFO) == sizeof(::OSVERSIONINFOA));
    // Room for the larger record too, which Windows also accepts.
    ::OSVERSIONINFOEXA system {};
    system.dwOSVersionInfoSize = info.dwOSVersionInfoSize;
    if (!::GetVersionExA(reinterpret_cast<::OSVERSIONINFOA*>(&system)))
        return 0;
    info.dwMajorVersion = system.dwMajorVersion;
    info.dwMinorVersion = system.dwMinorVersion;
    info.dwBuildNumber = system.dwBuildNumber;
    info.dwPlatformId = system.dwPlatformId;
    std::memcpy(info.szCSDVersion, system.szCSDVersion, sizeof info.szCSDVersion);
    return 1;
}

std::int32_t Win32SystemCalls::RegOpenKeyA(HKEY root, const std::string& subKey, HKEY& result)
{
    ::HKEY opened = nullptr;
    const LSTATUS status = ::RegOpenKeyA(toSystem(root), subKey.c_str(), &opened);
    if (status == ERROR_SUCCESS)
        result = reinterpret_cast<HKEY>(opened);
    return status;
}

std::int32_t Win32SystemCalls::RegQueryValueExA(HKEY key, const std::string& valueName, std::uint32_t& type,
    char* data, std::uint32_t& dataLength)
{
    DWORD systemType = type;
    DWORD length = dataLength;
    const LSTATUS status = ::RegQueryValueExA(
        toSystem(key), valueName.c_str(), nullptr, &systemType, reinterpret_cast<BYTE*>(data), &length);
    type = systemType;
    dataLength = length;
    return status;
}

std::int32_t Win32SystemCalls::RegCloseKey(HKEY key) { return ::RegCloseKey(toSystem(key)); }

std::int32_t Win32SystemCalls::SystemParametersInfoA(std::uint32_t action, std::uint32_t param,
    std::int32_t* pvParam, std::uint32_t winIni)
{
    return ::SystemParametersInfoA(action, param, pvParam, winIni);
}

std::int32_t Win32SystemCalls::VerifyScreenSavePwd(HWND window)
{
    const Library library(::LoadLibraryA(PasswordLibrary), &::FreeLibrary);
    if (!library)
        throw RuntimeError::FileNotFound(PasswordLibrary);
    // Through the plain function type, which any function pointer casts to
    // without a warning.
    const auto verify = reinterpret_cast<VerifyScreenSavePwdProc>(
        reinterpret_cast<void (*)()>(::GetProcAddress(library.get(), PasswordEntry)));
    if (!verify)
        throw RuntimeError::NoEntryPoint(PasswordEntry, PasswordLibrary);
    return verify(ToSystem(window));
}

}
