#pragma once

// The system calls of a screen saver, made of Windows itself.

#include "core/SystemCalls.h"

namespace korimbo::win32 {

class Win32SystemCalls final : public core::SystemCalls {
public:
    std::int32_t ShowCursor(bool show) override;

    // Windows takes the record's size as the caller states it and refuses a
    // wrong one; only the plain record's fields are copied back.
    std::int32_t GetVersionExA(core::VersionRecord& info) override;

    // CurrentUser is the system's predefined key; any other key is one that
    // RegOpenKeyA gave.
    core::RegistryResult RegOpenKeyA(
        core::RegistryKey root, const std::string& subKey, core::RegistryKey& result) override;
    core::RegistryResult RegQueryValueExA(core::RegistryKey key, const std::string& valueName,
        core::RegistryValueType& type, char* data, std::uint32_t& dataLength) override;
    core::RegistryResult RegCloseKey(core::RegistryKey key) override;

    std::int32_t SystemParametersInfoA(core::SystemParameter action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) override;

    // The check of the 95 family's password.cpl. Throws RuntimeError (File
    // not found) without the library and (Can't find DLL entry point)
    // without the entry.
    std::int32_t VerifyScreenSavePwd(core::WindowId window) override;
};

}
