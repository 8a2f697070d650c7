/*
 * Passes the program's system calls to the Windows ANSI functions, translating only where the
 * types differ: registry keys between the core's numbers and HKEY handles, version records field
 * by field, and window ids through ToSystem. The static_asserts tie the core's result codes, value
 * types, parameters and platform ids to the system's numbers, so those are cast rather than
 * mapped. VerifyScreenSavePwd loads password.cpl on each call and frees it when the call returns.
 */
#include "windows/platform/Win32SystemCalls.h"

#include "core/RuntimeError.h"
#include "windows/platform/WindowHandle.h"

#include <cstring>
#include <memory>
#include <type_traits>

namespace korimbo::win32 {

namespace {

constexpr char PasswordLibrary[] = "password.cpl";
constexpr char PasswordEntry[] = "VerifyScreenSavePwd";

using VerifyScreenSavePwdProc = BOOL(WINAPI*)(::HWND);
using Library = std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&::FreeLibrary)>;

// The system's numbers pass through as they are.
static_assert(static_cast<LSTATUS>(core::RegistryResult::Ok) == ERROR_SUCCESS);
static_assert(static_cast<LSTATUS>(core::RegistryResult::FileNotFound) == ERROR_FILE_NOT_FOUND);
static_assert(static_cast<LSTATUS>(core::RegistryResult::InvalidHandle) == ERROR_INVALID_HANDLE);
static_assert(static_cast<LSTATUS>(core::RegistryResult::MoreData) == ERROR_MORE_DATA);
static_assert(static_cast<DWORD>(core::RegistryValueType::Text) == REG_SZ);
static_assert(static_cast<DWORD>(core::RegistryValueType::Number) == REG_DWORD);
static_assert(static_cast<UINT>(core::SystemParameter::ScreenSaverRunning) == SPI_SCREENSAVERRUNNING);
static_assert(static_cast<DWORD>(core::PlatformId::Windows95Family) == VER_PLATFORM_WIN32_WINDOWS);
static_assert(static_cast<DWORD>(core::PlatformId::NtFamily) == VER_PLATFORM_WIN32_NT);
// The caller states the record's size as the system's record has it.
static_assert(sizeof(core::VersionRecord) == sizeof(::OSVERSIONINFOA));
// The service-pack text is copied whole by memcpy, so the two arrays must match in size.
static_assert(sizeof(core::VersionRecord::servicePack) == sizeof(::OSVERSIONINFOA::szCSDVersion));

// The logic spells the predefined key in 32 bits; the system's handle is
// that number sign-extended.
::HKEY toSystem(core::RegistryKey key)
{
    // HKEY_CURRENT_USER is returned as the system's own constant; any other number, such as a key
    // that RegOpenKeyA handed back, is turned back into a handle.
    return key == core::RegistryKey::CurrentUser ? HKEY_CURRENT_USER
                                           : reinterpret_cast<::HKEY>(static_cast<std::uintptr_t>(key));
}

core::RegistryResult fromSystem(LSTATUS status) { return static_cast<core::RegistryResult>(status); }

}

std::int32_t Win32SystemCalls::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

std::int32_t Win32SystemCalls::GetVersionExA(core::VersionRecord& info)
{
    // Room for the larger record too, which Windows also accepts.
    ::OSVERSIONINFOEXA system {};
    // The caller's stated size picks which record the system fills, and either fits in the
    // OSVERSIONINFOEXA here; a size the system rejects makes the call return 0 with info
    // unchanged.
    system.dwOSVersionInfoSize = info.size;
    if (!::GetVersionExA(reinterpret_cast<::OSVERSIONINFOA*>(&system)))
        return 0;
    info.majorVersion = system.dwMajorVersion;
    info.minorVersion = system.dwMinorVersion;
    info.buildNumber = system.dwBuildNumber;
    info.platformId = static_cast<core::PlatformId>(system.dwPlatformId);
    std::memcpy(info.servicePack, system.szCSDVersion, sizeof info.servicePack);
    return 1;
}

core::RegistryResult Win32SystemCalls::RegOpenKeyA(
    core::RegistryKey root, const std::string& subKey, core::RegistryKey& result)
{
    ::HKEY opened = nullptr;
    const LSTATUS status = ::RegOpenKeyA(toSystem(root), subKey.c_str(), &opened);
    // result is written only on success, so a failed open leaves the caller's key as it was.
    if (status == ERROR_SUCCESS)
        result = static_cast<core::RegistryKey>(reinterpret_cast<std::uintptr_t>(opened));
    return fromSystem(status);
}

core::RegistryResult Win32SystemCalls::RegQueryValueExA(core::RegistryKey key, const std::string& valueName,
    core::RegistryValueType& type, char* data, std::uint32_t& dataLength)
{
    DWORD systemType = static_cast<DWORD>(type);
    // dataLength goes in as the buffer's size and comes back as the bytes written, or as the bytes
    // needed when the result is MoreData.
    DWORD length = dataLength;
    const LSTATUS status = ::RegQueryValueExA(
        toSystem(key), valueName.c_str(), nullptr, &systemType, reinterpret_cast<BYTE*>(data), &length);
    type = static_cast<core::RegistryValueType>(systemType);
    dataLength = length;
    return fromSystem(status);
}

core::RegistryResult Win32SystemCalls::RegCloseKey(core::RegistryKey key)
{
    return fromSystem(::RegCloseKey(toSystem(key)));
}

std::int32_t Win32SystemCalls::SystemParametersInfoA(core::SystemParameter action, std::uint32_t param,
    std::int32_t* pvParam, std::uint32_t winIni)
{
    return ::SystemParametersInfoA(static_cast<UINT>(action), param, pvParam, winIni);
}

std::int32_t Win32SystemCalls::VerifyScreenSavePwd(core::WindowId window)
{
    // The library is freed when this call returns, on every path including the throws, since
    // Library's deleter is FreeLibrary.
    const Library library(::LoadLibraryA(PasswordLibrary), &::FreeLibrary);
    if (!library)
        throw core::RuntimeError::FileNotFound(PasswordLibrary);
    // Through the plain function type, which any function pointer casts to
    // without a warning.
    const auto verify = reinterpret_cast<VerifyScreenSavePwdProc>(
        reinterpret_cast<void (*)()>(::GetProcAddress(library.get(), PasswordEntry)));
    // A missing library or entry point raises a RuntimeError naming it, rather than returning a
    // failure.
    if (!verify)
        throw core::RuntimeError::NoEntryPoint(PasswordEntry, PasswordLibrary);
    return verify(ToSystem(window));
}

}
