#pragma once

// Pixels at a monitor's resolution. The program is aware of each monitor's
// own (its manifest says so), so a window lays itself out at the dots per
// inch of the monitor it stands on; at 96 the pixels are the layouts' own.

#include "windows/platform/MonitorDpi.h"

#include <windows.h>

namespace korimbo::win32 {

// The resolution of the monitor `window` is on: GetDpiForWindow where the
// system has it (Windows 10 1607 on), else the screen's.
UINT DpiOf(::HWND window);

// Twips to whole pixels at `dpi`; at 96 as Twips::ToPixels.
int TwipsToPixels(float twips, UINT dpi);
// Pixels at 96 dpi to pixels at `dpi`.
int ScaledPixels(int pixels, UINT dpi);

}
