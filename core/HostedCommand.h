#pragma once

// The command line in options: those of a host of screen savers
// (XScreenSaver), which draw on the screen it means (--root) or inside a
// window it names (--window-id <id>), --no-music, and --help for the usage.
// An option starts with two dashes, or with one and a name longer than a
// letter, as that host's savers accept. A word of one dash and one letter
// (-s) is no option: like a word of a slash or a letter, it keeps the meaning
// its first two characters give it.

#include "core/WindowId.h"

#include <optional>
#include <string>
#include <string_view>

namespace korimbo::core {

struct HostedCommand {
    // --help: the usage, and nothing else.
    bool help = false;
    // The window named on the command line; none with --root alone.
    std::optional<WindowId> window;
    bool music = true;
    // Why the command cannot be followed; empty when it can.
    std::string error;
};

// Whether `command` is written in options at all: its first word is one,
// known or not.
bool IsOptionCommand(std::string_view command);

// The options of `command`, read in turn up to the first that cannot be
// followed or --help.
HostedCommand ParseHostedCommand(std::string_view command);

// A window id as hosts of screen savers write it: decimal, or hexadecimal
// after 0x; none for anything else, for 0 and for ids wider than 32 bits.
std::optional<WindowId> ParseWindowId(std::string_view text);

}
