#pragma once

// Starting the window toolkit on the user's X display.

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
// windows and a warning for every paint.
std::unique_ptr<QApplication> StartToolkit(char* programName);

inline constexpr int ToolkitStartFailure = 2;

// The program's arguments after its name, decoded as the system encodes file
// names and arguments.
QStringList ProgramArguments(int argc, char* argv[]);

}
