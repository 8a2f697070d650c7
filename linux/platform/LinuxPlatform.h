#pragma once

// The system on a Linux (X11 or Wayland) desktop: one implementation of each
// of the program's seams, sharing the show's hold on input.

#include "core/Platform.h"
#include "linux/platform/LinuxDesktopLink.h"
#include "linux/platform/IniSettingsStore.h"
#include "linux/x11/InputHold.h"
#include "linux/platform/LinuxDesktop.h"
#include "linux/platform/LinuxMessages.h"
#include "linux/platform/LinuxSession.h"
#include "linux/platform/LinuxSystemCalls.h"
#include "linux/platform/ProgramEnd.h"
#include "linux/x11/X11HostWindows.h"

#include <QCoreApplication>
#include <QStringList>

namespace korimbo::qt {

class LinuxPlatform final {
public:
    // `arguments`: the program's own, without its name; by default those
    // the toolkit was given. Needs the application object.
    explicit LinuxPlatform(QStringList arguments = QCoreApplication::arguments().mid(1));
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    const core::Platform& seams() const { return m_seams; }
    Desktop& desktop() { return m_desktop; }

private:
    ExitGuard m_exitGuard;
    InputHold m_input;
    LinuxSystemCalls m_system;
    LinuxMessages m_messages { m_input, m_system };
    LinuxSession m_session;
    IniSettingsStore m_settings { IniSettingsStore::DefaultPath() };
    X11HostWindows m_windows;
    LinuxDesktopLink m_link;
    LinuxDesktop m_desktop { m_input };
    core::Platform m_seams { m_session, m_settings, m_messages, m_system, m_windows, m_link };
};

}
