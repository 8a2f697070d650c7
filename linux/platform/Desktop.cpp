/*
 * Keeps one installed desktop pointer; TheDesktop returns it, or calls NothingInstalled when the
 * pointer is null.
 */
#include "linux/platform/Desktop.h"

#include "core/Platform.h"

namespace korimbo::qt {

namespace {

Desktop* installed = nullptr;

}

void InstallDesktop(Desktop* desktop) { installed = desktop; }

Desktop& TheDesktop()
{
    if (!installed)
        core::NothingInstalled("desktop", "InstallDesktop");
    return *installed;
}

}
