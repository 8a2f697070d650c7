#pragma once

// Pictures are drawn at the display's scale from copies resampled once per
// scale: each channel of a pixel weighs the source pixels around its centre
// with a tent, a source pixel wide when enlarging (bilinear) and as wide as
// the pixels it gathers when shrinking, so that no source pixel is skipped.
// Every front end resamples with this, and so shows the same pixels.

#include "core/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace korimbo::core {

// `pixels`: `from.width * from.height` values, row by row from the top,
// four 8-bit channels each (0xAARRGGBB or any other order). Returns the
// picture at `to`, in the same layout.
std::vector<std::uint32_t> Resample(std::span<const std::uint32_t> pixels, Size from, Size to);

}
