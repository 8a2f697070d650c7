#pragma once

// A window as the system numbers it, the same number that other programs
// name it by on their command line. 0 names no window.

#include <cstdint>

namespace korimbo::core {

using WindowId = std::uintptr_t;

}
