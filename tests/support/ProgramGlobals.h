#pragma once

// The program's globals as a fresh start leaves them, for everything that
// runs the program more than once in a process: the tests and the fuzzers.

#include "SSaver1/SSaver1.h"

inline void ResetProgramGlobals()
{
    SSaver1::RunMode = SSaver1::RunModeNone;
    SSaver1::PlayMusic = 0;
    SSaver1::OsFamily.clear();
    SSaver1::UsePassword = 0;
    SSaver1::SatDirection = 0;
    SSaver1::LastMouseX.reset();
    SSaver1::PreviewHost = 0;
    SSaver1::PreviewRect = {};
    SSaver1::PreviewStyle = 0;
    SSaver1::OsInfo = {};
}
