#include "linux/platform/Desktop.h"

#include "core/Platform.h"

namespace platform {

namespace {

Desktop* installed = nullptr;

}

void InstallDesktop(Desktop* desktop) { installed = desktop; }

Desktop& TheDesktop()
{
    if (!installed)
        SSaver1::NothingInstalled("desktop", "InstallDesktop");
    return *installed;
}

}
