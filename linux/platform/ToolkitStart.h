#pragma once

// Starting the window toolkit on the user's display: Wayland or X11, as the
// session offers, X11 alone for drawing in another program's window, or no
// display at all for a command answered in words.

#include "core/DisplayNeed.h"

#include <QApplication>
#include <QStringList>

#include <memory>

namespace korimbo::qt {

// The application object, given only the program's name: the command line
// is the program's own, and none of it is taken as the toolkit's options
// (-platform, -display, -reverse, ...). When the toolkit cannot start, most
// often for want of an X display, the program leaves with
// ToolkitStartFailure after one line on stderr that says why, instead of the
// toolkit's abort with a page of advice and a core dump. So it does when the
// toolkit cannot paint on the display (8-bit colour), instead of black
// windows and a warning for every paint. `need`: what the command draws
// into. Another program's window, a host's screen and a host's preview are
// X11 windows and screens, which only the toolkit's X11 platform can reach,
// through XWayland on a Wayland session; a command answered in words
// (--help, an option it refuses) starts the toolkit on its offscreen
// platform, so that the answer comes where there is no display too.
std::unique_ptr<QApplication> StartToolkit(char* programName, core::DisplayNeed need);

inline constexpr int ToolkitStartFailure = 2;

// The program's arguments after its name, decoded as the system encodes file
// names and arguments.
QStringList ProgramArguments(int argc, char* argv[]);

}
