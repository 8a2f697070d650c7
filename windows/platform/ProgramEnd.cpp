/*
 * Ends the process at once after silencing MCI and flushing the standard streams.
 */
#include "windows/platform/ProgramEnd.h"

#include "windows/platform/MciControl.h"

#include <cstdio>
#include <cstdlib>

namespace korimbo::win32 {

void Leave(int status)
{
    MciControl::StopAll();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

}
