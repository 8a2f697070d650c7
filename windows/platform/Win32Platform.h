/*
 * Owns one Windows implementation of each seam, and a core::Platform that refers to all of them
 * and is handed out through seams(). The members are declared before m_seams, so they are built
 * before it takes their references. Copying is deleted, so the references that m_seams holds stay
 * tied to this object's members.
 */
#pragma once

// The system on Windows: one implementation of each of the program's seams.

#include "core/Platform.h"
#include "windows/platform/RegistrySettingsStore.h"
#include "windows/platform/Win32DesktopLink.h"
#include "windows/platform/Win32HostWindows.h"
#include "windows/platform/Win32Messages.h"
#include "windows/platform/Win32Session.h"
#include "windows/platform/Win32SystemCalls.h"

namespace korimbo::win32 {

class Win32Platform final {
public:
    Win32Platform() = default;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    const core::Platform& seams() const { return m_seams; }

private:
    Win32Session m_session;
    RegistrySettingsStore m_settings;
    Win32Messages m_messages;
    Win32SystemCalls m_system;
    Win32HostWindows m_windows;
    Win32DesktopLink m_link;
    core::Platform m_seams { m_session, m_settings, m_messages, m_system, m_windows, m_link };
};

}
