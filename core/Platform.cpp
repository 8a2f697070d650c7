#include "core/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace SSaver1 {

namespace {

const platform::Platform* installed = nullptr;

}

void NothingInstalled(std::string_view what, std::string_view installer)
{
    std::fprintf(stderr, "korimbo: no %.*s installed (%.*s comes first)\n", static_cast<int>(what.size()),
        what.data(), static_cast<int>(installer.size()), installer.data());
    std::fflush(stderr);
    std::abort();
}

void InstallPlatform(const platform::Platform* system) { installed = system; }

const platform::Platform& Sys()
{
    if (!installed)
        NothingInstalled("platform", "InstallPlatform");
    return *installed;
}

}
