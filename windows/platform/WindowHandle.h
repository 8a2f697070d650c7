#pragma once

// The logic's window handles are the system's, held as numbers. Include
// after the core's headers: <windows.h> redefines names that they declare.

#include "core/WinTypes.h"

#include <windows.h>

namespace platform {

inline ::HWND ToSystem(HWND window) { return reinterpret_cast<::HWND>(window); }
inline HWND FromSystem(::HWND window) { return reinterpret_cast<HWND>(window); }

}
