#pragma once

// The monitors' resolutions. At BaseDpi a device pixel is a pixel of the
// layouts (15 twips); at twice that, a layout's pixel is two of them.

#include "core/Twips.h"

#include <windows.h>

namespace korimbo::win32 {

inline constexpr UINT BaseDpi = core::Twips::BaseDpi;

// The primary monitor's dots per inch as it has them now: GetDpiForMonitor
// where the system has it (Windows 8.1 on), else the screen's.
UINT PrimaryMonitorDpi();

}
