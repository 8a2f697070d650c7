#pragma once

// How the program leaves: at once, without running any destructor or
// handler. The windows, the music and the X connection go with the process,
// and the server gives the pointer back when our windows go.

#include "core/ExitStatus.h"

namespace korimbo::qt {

[[noreturn]] void Leave(int status);

// From the first call until the returned guard goes, an exit() (which the
// toolkit calls when the X connection breaks) leaves as Leave does, with the
// toolkit's failure status: exit() would otherwise destroy the program's
// windows after their toolkit has gone, with the music still playing on its
// thread. After the guard, exit() runs as usual.
class ExitGuard final {
public:
    ExitGuard();
    ~ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
};

}
