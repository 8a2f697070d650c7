#pragma once

// A straight one-pixel line drawn on its container's surface, end points in
// twips of the container's client area.

#include "core/Colour.h"

namespace korimbo::core {

struct Line {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    Rgb BorderColor;
};

}
