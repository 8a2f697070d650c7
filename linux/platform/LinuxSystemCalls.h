#pragma once

// The Windows system calls on a Linux desktop, answered as the NT family
// does: the session's own locker, not the screen saver, asks for the
// password there, and there is no registry.

#include "core/SystemCalls.h"

namespace korimbo::qt {

class LinuxSystemCalls final : public core::SystemCalls {
public:
    std::int32_t ShowCursor(bool show) override;
    std::int32_t GetVersionExA(core::VersionRecord& info) override;
    core::RegistryResult RegOpenKeyA(
        core::RegistryKey root, const std::string& subKey, core::RegistryKey& result) override;
    core::RegistryResult RegQueryValueExA(core::RegistryKey key, const std::string& valueName,
        core::RegistryValueType& type, char* data, std::uint32_t& dataLength) override;
    core::RegistryResult RegCloseKey(core::RegistryKey key) override;
    std::int32_t SystemParametersInfoA(core::SystemParameter action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) override;
    std::int32_t VerifyScreenSavePwd(core::WindowId window) override;

    // Brings the pointer back whatever the count, for a report that must be
    // seen.
    void RevealPointer();

private:
    std::int32_t m_cursorCount = 0;
};

}
