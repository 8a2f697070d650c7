#pragma once

// The pixels a line changes when one end moves lie between its old and its
// new course. A long slanted line's bounding box is most of the picture, so
// the band is a few boxes along it, each holding both courses over one
// stretch, with slack for the pixels that the line's ends touch.

#include "core/Geometry.h"

#include <vector>

namespace korimbo::core {

// Points and boxes in pixels of the line's container.
std::vector<Rect> LineBand(Point oldEnd, Point newEnd, Point fixedEnd);

}
