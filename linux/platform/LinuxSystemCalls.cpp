#include "linux/platform/LinuxSystemCalls.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {

constexpr std::int32_t ERROR_INVALID_HANDLE = 6;

}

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

std::int32_t LinuxSystemCalls::GetVersionExA(OSVERSIONINFO& info)
{
    if (info.dwOSVersionInfoSize != sizeof(OSVERSIONINFO))
        return 0;
    info.dwPlatformId = VER_PLATFORM_WIN32_NT;
    return 1;
}

// No key opens, so every read gives "Not Found".
std::int32_t LinuxSystemCalls::RegOpenKeyA(HKEY, const std::string&, HKEY&) { return ERROR_FILE_NOT_FOUND; }

std::int32_t LinuxSystemCalls::RegQueryValueExA(HKEY, const std::string&, std::uint32_t&, char*, std::uint32_t&)
{
    return ERROR_INVALID_HANDLE;
}

std::int32_t LinuxSystemCalls::RegCloseKey(HKEY) { return ERROR_INVALID_HANDLE; }

// The flag tells the 95 family's system keys that a screen saver runs; no
// Linux desktop reads it, so it is taken and kept nowhere.
std::int32_t LinuxSystemCalls::SystemParametersInfoA(std::uint32_t action, std::uint32_t, std::int32_t*,
    std::uint32_t)
{
    return action == SPI_SCREENSAVERRUNNING ? 1 : 0;
}

// Only the 95 family asks for the password.
std::int32_t LinuxSystemCalls::VerifyScreenSavePwd(HWND) { return 1; }

}
