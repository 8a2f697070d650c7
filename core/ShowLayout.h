#pragma once

// The show window's layout, in twips relative to each control's container.

#include "core/Colour.h"

#include <chrono>
#include <string_view>

namespace korimbo::core::ShowLayout {

inline constexpr float BackgroundWidth = 12030;
inline constexpr float BackgroundHeight = 9030;
inline constexpr float BackgroundDesignLeft = 0;
inline constexpr float BackgroundDesignTop = -30;
// The pictures the background takes in turn.
inline constexpr int BackgroundCount = 6;
// picBG's flat one-pixel border; its children and lines sit inside it.
inline constexpr int BackgroundBorderPixels = 1;

inline constexpr float SatelliteLeft = 9915;
inline constexpr float SatelliteTop = 315;
inline constexpr float SatelliteWidth = 2025;
inline constexpr float SatelliteHeight = 3645;

inline constexpr float CaptionLeft = 8385;
inline constexpr float CaptionTop = 8475;
inline constexpr float CaptionWidth = 3465;
inline constexpr float CaptionHeight = 375;
inline constexpr float CaptionFontPoints = 14.25f;
// The first the system has; the metrics of the second match the first's.
inline constexpr std::string_view CaptionFontFamilies[] { "Arial", "Liberation Sans" };

// The motion tick's interval, which the system's timer resolution rounds up
// (TickPace), and the caption tick's.
inline constexpr std::chrono::milliseconds MotionInterval { 1 };
inline constexpr std::chrono::milliseconds CaptionInterval { 3000 };

struct LineEnds {
    float x1, y1, x2, y2;
};
inline constexpr LineEnds Line1 { 9990, 1245, 4035, 1455 };
inline constexpr LineEnds Line2 { 9915, 1410, 3795, 4365 };

// Colours, 0x00BBGGRR.
inline constexpr unsigned WindowColour = 0x00000000;
inline constexpr unsigned BeamColour = 0x00404040;
// The plain window-frame colour of a flat one-pixel border.
inline constexpr unsigned BackgroundBorderColour = 0x00000000;
inline constexpr unsigned CaptionDesignColour = 0x0000C0C0;
inline constexpr unsigned CaptionShowColour = 0x0031DEFF;

}
