#include "windows/platform/ProgramEnd.h"

#include "windows/platform/MciControl.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void Leave(int status)
{
    MciControl::StopAll();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

}
