#pragma once

// The logic's window ids are the system's window handles, held as numbers.

#include "core/WindowId.h"

#include <windows.h>

namespace platform {

inline ::HWND ToSystem(WindowId window) { return reinterpret_cast<::HWND>(window); }
inline WindowId FromSystem(::HWND window) { return reinterpret_cast<WindowId>(window); }

}
