#pragma once

// The system calls of a screen saver, made of Windows itself.

#include "core/SystemCalls.h"

namespace platform {

class Win32SystemCalls final : public SystemCalls {
public:
    std::int32_t ShowCursor(bool show) override;

    // Windows takes the record's size as the caller states it and refuses a
    // wrong one; only the plain record's fields are copied back.
    std::int32_t GetVersionExA(VersionRecord& info) override;

    // CurrentUser is the system's predefined key; any other key is one that
    // RegOpenKeyA gave.
    RegistryResult RegOpenKeyA(RegistryKey root, const std::string& subKey, RegistryKey& result) override;
    RegistryResult RegQueryValueExA(RegistryKey key, const std::string& valueName, RegistryValueType& type,
        char* data, std::uint32_t& dataLength) override;
    RegistryResult RegCloseKey(RegistryKey key) override;

    std::int32_t SystemParametersInfoA(SystemParameter action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) override;

    // The check of the 95 family's password.cpl. Throws RuntimeError (File
    // not found) without the library and (Can't find DLL entry point)
    // without the entry.
    std::int32_t VerifyScreenSavePwd(WindowId window) override;
};

}
