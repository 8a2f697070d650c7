#pragma once

// Everything the program's logic asks of the system, one narrow interface
// per concern. A front end installs its implementations once, before Main;
// the logic never asks which ones it has.

#include "core/DesktopLink.h"
#include "core/HostWindows.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/SystemCalls.h"

namespace platform {

struct Platform {
    Session& session;
    SettingsStore& settings;
    Messages& messages;
    SystemCalls& system;
    HostWindows& windows;
    DesktopLink& link;
};

}

namespace SSaver1 {

// Installs `system` (not owned; null uninstalls) for everything below.
void InstallPlatform(const platform::Platform* system);
const platform::Platform& Sys();

}
