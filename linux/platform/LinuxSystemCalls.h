#pragma once

// The Windows system calls on a Linux desktop, answered as the NT family
// does: the session's own locker, not the screen saver, asks for the
// password there, and there is no registry.

#include "core/SystemCalls.h"

namespace platform {

class LinuxSystemCalls final : public SystemCalls {
public:
    std::int32_t ShowCursor(bool show) override;
    std::int32_t GetVersionExA(OSVERSIONINFO& info) override;
    std::int32_t RegOpenKeyA(HKEY root, const std::string& subKey, HKEY& result) override;
    std::int32_t RegQueryValueExA(HKEY key, const std::string& valueName, std::uint32_t& type, char* data,
        std::uint32_t& dataLength) override;
    std::int32_t RegCloseKey(HKEY key) override;
    std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) override;
    std::int32_t VerifyScreenSavePwd(HWND window) override;

    // Brings the pointer back whatever the count, for a report that must be
    // seen.
    void RevealPointer();

private:
    std::int32_t m_cursorCount = 0;
};

}
