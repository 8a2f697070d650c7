#pragma once

// A beam as the area it covers, in device pixels: its thickness across its
// longer axis at each pixel step along it, end pixels included. Filled, it
// lights the same device pixels whatever part of it a box clips, at any
// scale. The corners go round anticlockwise on the screen, whose y runs
// down: a raster engine may fill a polygon that goes clockwise round an
// upright rectangle from its top-left corner by another rule.

#include "core/Geometry.h"

#include <array>

namespace korimbo::core {

// `from` and `to`: the centres of the end pixels. `scale`: device pixels
// to a pixel of the layout; the beam is a layout pixel thick, never thinner
// than a device pixel.
std::array<PointF, 4> BeamArea(PointF from, PointF to, double scale);

}
