/*
 * Keeps the installed platform as one unowned pointer; Sys hands it out or, with none installed,
 * goes to NothingInstalled, which aborts.
 */
#include "core/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace korimbo::core {

namespace {

const Platform* installed = nullptr;

}

void NothingInstalled(std::string_view what, std::string_view installer)
{
    // Lengths are passed explicitly, since a string_view need not end in a null.
    std::fprintf(stderr, "korimbo: no %.*s installed (%.*s comes first)\n", static_cast<int>(what.size()),
        what.data(), static_cast<int>(installer.size()), installer.data());
    std::fflush(stderr);
    std::abort();
}

void InstallPlatform(const Platform* system) { installed = system; }

const Platform& Sys()
{
    if (!installed)
        NothingInstalled("platform", "InstallPlatform");
    return *installed;
}

}
