#pragma once

// A window as the system numbers it: an X11 window id on Linux, a window
// handle's number on Windows. 0 names no window.

#include <cstdint>

namespace korimbo::core {

using WindowId = std::uintptr_t;

}
