#pragma once

// Layouts are kept in twips. A toolkit's device-independent pixel is 15
// twips (96 dpi), so a high-DPI screen scales a layout as a whole.

#include "core/Geometry.h"

#include <cmath>

namespace korimbo::core::Twips {

inline constexpr int PerPixel = 15;
inline constexpr int PerPoint = 20;
// The resolution at which a pixel is a device-independent one.
inline constexpr int BaseDpi = 96;

inline int ToPixels(float twips) { return static_cast<int>(std::lround(twips / PerPixel)); }
inline float FromPixels(float pixels) { return pixels * PerPixel; }
inline core::Rect ToPixels(float left, float top, float width, float height)
{
    return { ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height) };
}

// Twips to whole pixels at `dpi`, scaled in twips first, so that at 96 dpi
// they round exactly as ToPixels does.
inline int ToPixels(float twips, int dpi)
{
    return ToPixels(twips * static_cast<float>(dpi) / static_cast<float>(BaseDpi));
}
// Pixels at 96 dpi to whole pixels at `dpi`, halves away from zero.
inline int ScaledPixels(int pixels, int dpi)
{
    return static_cast<int>(std::lround(static_cast<double>(pixels) * dpi / BaseDpi));
}

}
