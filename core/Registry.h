#pragma once

// The registry as the 95 family's password check reads it: keys, the
// results of its calls and the kinds of value it holds.

#include <cstdint>

namespace korimbo::core {

// A predefined key, or one that RegOpenKeyA opened.
enum class RegistryKey : std::uintptr_t {
    CurrentUser = 0x80000001u,
};

// What a registry call answers; other numbers are the system's other errors.
enum class RegistryResult : std::int32_t {
    Ok = 0,
    FileNotFound = 2,
    InvalidHandle = 6,
    MoreData = 234,
};

// The kinds of value the program reads.
enum class RegistryValueType : std::uint32_t {
    Text = 1,
    Number = 4,
};

}
