#pragma once

// The Windows system calls on a Linux desktop, answered as the NT family
// does: the session's own locker, not the screen saver, asks for the
// password there, and there is no registry.

#include "core/SystemCalls.h"

namespace platform {

class LinuxSystemCalls final : public SystemCalls {
public:
    std::int32_t ShowCursor(bool show) override;
    std::int32_t GetVersionExA(VersionRecord& info) override;
    RegistryResult RegOpenKeyA(RegistryKey root, const std::string& subKey, RegistryKey& result) override;
    RegistryResult RegQueryValueExA(RegistryKey key, const std::string& valueName, RegistryValueType& type,
        char* data, std::uint32_t& dataLength) override;
    RegistryResult RegCloseKey(RegistryKey key) override;
    std::int32_t SystemParametersInfoA(SystemParameter action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) override;
    std::int32_t VerifyScreenSavePwd(WindowId window) override;

    // Brings the pointer back whatever the count, for a report that must be
    // seen.
    void RevealPointer();

private:
    std::int32_t m_cursorCount = 0;
};

}
