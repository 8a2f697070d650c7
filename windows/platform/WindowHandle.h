#pragma once

// The logic's window ids are the system's window handles, held as numbers.

#include "core/WindowId.h"

#include <windows.h>

namespace korimbo::win32 {

inline ::HWND ToSystem(core::WindowId window) { return reinterpret_cast<::HWND>(window); }
inline core::WindowId FromSystem(::HWND window) { return reinterpret_cast<core::WindowId>(window); }

}
