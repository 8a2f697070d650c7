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

#include <string_view>

namespace korimbo::core {

struct Platform {
    Session& session;
    SettingsStore& settings;
    Messages& messages;
    SystemCalls& system;
    HostWindows& windows;
    DesktopLink& link;
};

}

namespace korimbo::core {

// What an accessor of an installed object does when nothing is installed.
// That is a fault of the program's own start-up (or of a test), which no
// handler can take care of: the unhandled-failure report itself needs the
// platform, and a handler that reported it as an internal error would hide
// what is missing. So the program says on stderr what is missing, "korimbo:
// no <what> installed (<installer> comes first)", and aborts, where a
// debugger or a core dump shows who asked.
[[noreturn]] void NothingInstalled(std::string_view what, std::string_view installer);

// Installs `system` (not owned; null uninstalls) for everything below.
void InstallPlatform(const Platform* system);
// The installed platform; without one, the program says so and aborts.
const Platform& Sys();

}
