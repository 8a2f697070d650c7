#pragma once

// What a command line needs of the display, known before the toolkit starts.

#include <string>

namespace SSaver1 {

struct DisplayNeed {
    enum class Kind {
        // Answered in words alone: the usage, or why the command cannot be
        // followed.
        None,
        Any,
        // Draws in a window named by its X11 id, or on the X11 screen.
        X11,
    };
    Kind kind = Kind::Any;
    // With X11: what in the command draws there, as a message that there is
    // no X display ends ("--root, which draws on the X11 screen").
    std::string x11Use;
};

}
