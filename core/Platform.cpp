#include "core/Platform.h"

namespace SSaver1 {

namespace {

const platform::Platform* installed = nullptr;

}

void InstallPlatform(const platform::Platform* system) { installed = system; }

const platform::Platform& Sys() { return *installed; }

}
