#pragma once

// How the program leaves: at once, without running any destructor or
// handler. The music is closed first; the windows and the locks go with the
// process.

#include "core/ExitStatus.h"

namespace korimbo::win32 {

[[noreturn]] void Leave(int status);

}
