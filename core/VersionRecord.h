#pragma once

// The system's version as GetVersionExA gives it.

#include <cstdint>

namespace korimbo::core {

// The family of the system: the 95 family leaves the password to a screen
// saver, the NT family asks it itself.
enum class PlatformId : std::uint32_t {
    Windows95Family = 1,
    NtFamily = 2,
};

struct VersionRecord {
    // The record's size in bytes, as the caller states it.
    std::uint32_t size = 0;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    PlatformId platformId {};
    // The service pack's name, zero-terminated.
    char servicePack[128] = {};
};

}
