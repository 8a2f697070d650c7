#include "linux/platform/LinuxSystemCalls.h"

#include <QCursor>
#include <QGuiApplication>

namespace korimbo::qt {

std::int32_t LinuxSystemCalls::ShowCursor(bool show)
{
    const bool wasHidden = m_cursorCount < 0;
    m_cursorCount += show ? 1 : -1;
    const bool hidden = m_cursorCount < 0;
    if (hidden && !wasHidden)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    if (!hidden && wasHidden)
        QGuiApplication::restoreOverrideCursor();
    return m_cursorCount;
}

void LinuxSystemCalls::RevealPointer()
{
    while (m_cursorCount < 0)
        ShowCursor(true);
}

std::int32_t LinuxSystemCalls::GetVersionExA(core::VersionRecord& info)
{
    if (info.size != sizeof(core::VersionRecord))
        return 0;
    info.platformId = core::PlatformId::NtFamily;
    return 1;
}

// No key opens, so every read gives "Not Found".
core::RegistryResult LinuxSystemCalls::RegOpenKeyA(core::RegistryKey, const std::string&, core::RegistryKey&)
{
    return core::RegistryResult::FileNotFound;
}

core::RegistryResult LinuxSystemCalls::RegQueryValueExA(
    core::RegistryKey, const std::string&, core::RegistryValueType&, char*, std::uint32_t&)
{
    return core::RegistryResult::InvalidHandle;
}

core::RegistryResult LinuxSystemCalls::RegCloseKey(core::RegistryKey) { return core::RegistryResult::InvalidHandle; }

// The flag tells the 95 family's system keys that a screen saver runs; no
// Linux desktop reads it, so it is taken and kept nowhere.
std::int32_t LinuxSystemCalls::SystemParametersInfoA(core::SystemParameter action, std::uint32_t, std::int32_t*,
    std::uint32_t)
{
    return action == core::SystemParameter::ScreenSaverRunning ? 1 : 0;
}

// Only the 95 family asks for the password.
std::int32_t LinuxSystemCalls::VerifyScreenSavePwd(core::WindowId) { return 1; }

}
