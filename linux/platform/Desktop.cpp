#include "linux/platform/Desktop.h"

namespace platform {

namespace {

Desktop* installed = nullptr;

}

void InstallDesktop(Desktop* desktop) { installed = desktop; }

Desktop& TheDesktop() { return *installed; }

}
