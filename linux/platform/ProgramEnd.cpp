#include "linux/platform/ProgramEnd.h"

#include "linux/platform/FluidSynthControl.h"

#include <cstdio>
#include <cstdlib>

namespace korimbo::qt {

namespace {

// What the toolkit leaves with when the X connection breaks.
constexpr int LostDisplayStatus = 1;

// Whether a guard lives; read by the exit hook.
bool guarded = false;

void onExit()
{
    if (guarded)
        Leave(LostDisplayStatus);
}

}

void Leave(int status)
{
    FluidSynthControl::StopAll();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

ExitGuard::ExitGuard()
{
    static const bool hooked = std::atexit(onExit) == 0;
    guarded = hooked;
}

ExitGuard::~ExitGuard() { guarded = false; }

}
