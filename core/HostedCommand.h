#pragma once

// The command line of a host of screen savers (XScreenSaver): draw on the
// screen it means (--root) or inside a window it names (--window-id <id>),
// and --no-music. Each option may start with one dash or two, as that host's
// savers accept.

#include "core/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace SSaver1 {

struct HostedCommand {
    // The window named on the command line; none with --root alone.
    std::optional<platform::HWND> window;
    bool music = true;
    // Why the command cannot be followed; empty when it can.
    std::string error;
};

// Whether `command` is meant for the host-window mode at all: its first word
// is one of the options above. Everything else keeps its usual meaning.
bool IsHostedCommand(std::string_view command);

HostedCommand ParseHostedCommand(std::string_view command);

// A window id as X11 hosts write it: decimal, or hexadecimal after 0x;
// none for anything else, for 0 and for ids wider than 32 bits.
std::optional<platform::HWND> ParseWindowId(std::string_view text);

}
