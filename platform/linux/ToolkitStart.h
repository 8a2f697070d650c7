#pragma once

// Starting the window toolkit on the user's display: Wayland or X11, as the
// session offers, or X11 alone for drawing in another program's window.

#include <QApplication>
#include <QStringList>

#include <memory>

namespace platform {

// The application object, given only the program's name: the command line
// is the program's own, and none of it is taken as the toolkit's options
// (-platform, -display, -reverse, ...). When the toolkit cannot start, most
// often for want of an X display, the program leaves with
// ToolkitStartFailure after one line on stderr that says why, instead of the
// toolkit's abort with a page of advice and a core dump. So it does when the
// toolkit cannot paint on the display (8-bit colour), instead of black
// windows and a warning for every paint. `x11Windows`: the command names X11
// windows to draw in, which only the toolkit's X11 platform can reach,
// through XWayland on a Wayland session.
std::unique_ptr<QApplication> StartToolkit(char* programName, bool x11Windows);

inline constexpr int ToolkitStartFailure = 2;

// The program's arguments after its name, decoded as the system encodes file
// names and arguments.
QStringList ProgramArguments(int argc, char* argv[]);

}
