#pragma once

// How the program leaves: at once, without running any destructor or
// handler. The music is closed first; the windows and the locks go with the
// process.

namespace platform {

inline constexpr int UnhandledFailureStatus = 1;
inline constexpr int RefusedCommandStatus = 2;

[[noreturn]] void Leave(int status);

}
