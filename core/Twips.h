#pragma once

// Layouts are kept in twips. A toolkit's device-independent pixel is 15
// twips (96 dpi), so a high-DPI screen scales a layout as a whole.

#include "core/Geometry.h"

#include <cmath>

namespace korimbo::core::Twips {

inline constexpr int PerPixel = 15;
inline constexpr int PerPoint = 20;

inline int ToPixels(float twips) { return static_cast<int>(std::lround(twips / PerPixel)); }
inline float FromPixels(float pixels) { return pixels * PerPixel; }
inline core::Rect ToPixels(float left, float top, float width, float height)
{
    return { ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height) };
}

}
