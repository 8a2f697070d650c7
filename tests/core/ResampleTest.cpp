// Pictures are resampled once per display scale; every front end shows the
// result, so it must keep flat colours exact, blend between neighbours when
// enlarging and drop no source pixel when shrinking.

#include "core/Resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace korimbo {

namespace {

// Builds an opaque grey pixel with the given level in each of the three low bytes and 0xFF in the
// top byte, so grey(255) is 0xFFFFFFFF.
std::uint32_t grey(std::uint32_t level) { return 0xFF000000u | level << 16 | level << 8 | level; }

// Reads the lowest byte, which for a grey pixel equals the other two colour bytes.
std::uint32_t level(std::uint32_t pixel) { return pixel & 0xFF; }

TEST(Resample, AFlatColourStaysExactlyItselfAtEveryScale)
{
    const core::Size from { 40, 30 };
    // Every pixel carries the same value, top byte 0x80 included. The targets cover enlarging,
    // shrinking and the same size, so any rounding error in the weights would show as a changed
    // value.
    const std::vector<std::uint32_t> flat(40 * 30, 0x80C0FFEEu);
    for (const core::Size to : { core::Size { 50, 38 }, core::Size { 60, 45 }, core::Size { 80, 60 },
             core::Size { 10, 8 }, core::Size { 40, 30 } }) {
        const std::vector<std::uint32_t> out = core::Resample(flat, from, to);
        ASSERT_EQ(static_cast<std::size_t>(to.width * to.height), out.size());
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint32_t pixel) { return pixel == 0x80C0FFEEu; }))
            << to.width << "x" << to.height;
    }
}

TEST(Resample, EnlargingBlendsNeighboursByDistance)
{
    const std::vector<std::uint32_t> pair { grey(0), grey(255) };
    const std::vector<std::uint32_t> out = core::Resample(pair, { 2, 1 }, { 4, 1 });
    std::vector<std::uint32_t> levels;
    std::transform(out.begin(), out.end(), std::back_inserter(levels), level);
    // Two pixels are spread over four. The ends keep the source levels, and the inner outputs lie
    // a quarter and three quarters of the way across: 255 / 4 rounds to 64 and 3 × 255 / 4 rounds
    // to 191.
    EXPECT_EQ((std::vector<std::uint32_t> { 0, 64, 191, 255 }), levels);
    EXPECT_EQ(0xFF000000u, out[1] & 0xFF000000u) << "each channel apart";
}

TEST(Resample, ShrinkingKeepsAThinLineOnEveryRow)
{
    constexpr int Width = 64;
    constexpr int Height = 16;
    std::vector<std::uint32_t> picture(Width * Height, grey(0));
    // A one-pixel white column sits at x 33 on every row. Shrinking by four each way must leave a
    // trace of it above level 30 in every output row.
    for (int y = 0; y < Height; ++y)
        picture[static_cast<std::size_t>(y * Width + 33)] = grey(255);
    const std::vector<std::uint32_t> out = core::Resample(picture, { Width, Height }, { 16, 4 });
    for (int y = 0; y < 4; ++y) {
        const auto row = out.begin() + y * 16;
        EXPECT_GT(level(*std::max_element(row, row + 16, [](auto a, auto b) { return level(a) < level(b); })), 30u)
            << "row " << y;
    }
}

TEST(Resample, SizesOfNoPixelAreRefused)
{
    const std::vector<std::uint32_t> one { grey(1) };
    EXPECT_THROW(core::Resample(one, { 1, 1 }, { 0, 5 }), std::invalid_argument);
    EXPECT_THROW(core::Resample(one, { 0, 1 }, { 2, 2 }), std::invalid_argument);
    // Each call throws std::invalid_argument: a zero target dimension, a zero source dimension,
    // and a one-pixel vector given as a 2 by 2 source.
    EXPECT_THROW(core::Resample(one, { 2, 2 }, { 4, 4 }), std::invalid_argument) << "fewer pixels than the size";
}

}

}
