/*
 * Shrinks or enlarges a picture in two separable passes with integer arithmetic. tapsAlong works
 * out, once per axis, which run of source pixels each target pixel reads and their fixed-point
 * tent weights. Resample applies the across taps to each source row into an intermediate picture,
 * then the down taps to its columns, and pack rounds each weighted channel sum back to a byte.
 * Channels never mix, so any byte order comes out as it went in.
 */
#include "core/Resample.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <stdexcept>

namespace korimbo::core {

namespace {

// Weights are fixed point with 14 fractional bits, so WeightOne, 16384, stands for the whole of
// one target pixel.
constexpr int WeightBits = 14;
constexpr int WeightOne = 1 << WeightBits;
constexpr int Channels = 4;

// The source pixels one target pixel gathers, and their weights, summing
// to WeightOne.
struct Taps {
    int first = 0;
    std::vector<int> weights;
};

// For each target pixel along one axis.
std::vector<Taps> tapsAlong(int from, int to)
{
    const double scale = static_cast<double>(to) / from;
    // Scale is target over source; when shrinking, the tent widens to 1/scale source pixels, so
    // from 4 to 2 it reaches 2 pixels either side of the centre.
    const double radius = std::max(1.0, 1 / scale);
    std::vector<Taps> all(static_cast<std::size_t>(to));
    std::vector<double> raw;
    for (int i = 0; i < to; ++i) {
        // The target pixel's centre in source coordinates: from 4 to 2, target 0 sits at 0.5, so
        // first is 0 (from -1, clamped) and last is 2.
        const double centre = (i + 0.5) / scale - 0.5;
        const int first = std::max(0, static_cast<int>(std::ceil(centre - radius)));
        const int last = std::min(from - 1, static_cast<int>(std::floor(centre + radius)));
        raw.clear();
        double total = 0;
        for (int source = first; source <= last; ++source) {
            const double weight = std::max(0.0, 1 - std::abs(source - centre) / radius);
            raw.push_back(weight);
            total += weight;
        }
        Taps& taps = all[static_cast<std::size_t>(i)];
        taps.first = first;
        if (total <= 0) {
            // Past the edge: the nearest pixel.
            taps.first = std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1);
            taps.weights = { WeightOne };
            continue;
        }
        // Continuing that case, raw weights 0.75, 0.75 and 0.25 round to 7022, 7022 and 2341,
        // which sum to 16385, so the first of the heaviest taps gives back one and becomes 7021.
        int given = 0;
        for (const double weight : raw) {
            taps.weights.push_back(static_cast<int>(std::lround(weight / total * WeightOne)));
            given += taps.weights.back();
        }
        // Rounding leftovers go to the heaviest tap, so that a flat colour
        // stays exactly itself.
        *std::max_element(taps.weights.begin(), taps.weights.end()) += WeightOne - given;
    }
    return all;
}

std::uint32_t channel(std::uint32_t pixel, int index) { return (pixel >> (8 * index)) & 0xFF; }

// Channel sums of weighted pixels back to one pixel.
std::uint32_t pack(const std::array<std::int64_t, Channels>& sums)
{
    std::uint32_t pixel = 0;
    for (int c = 0; c < Channels; ++c) {
        // Adding half of WeightOne before the shift rounds to nearest: a sum worth 200.5 gives
        // 201; the clamp keeps the result within one byte.
        const std::int64_t value = (sums[static_cast<std::size_t>(c)] + WeightOne / 2) >> WeightBits;
        pixel |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, 255)) << (8 * c);
    }
    return pixel;
}

}

std::vector<std::uint32_t> Resample(std::span<const std::uint32_t> pixels, Size from, Size to)
{
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0
        || pixels.size() != static_cast<std::size_t>(from.width) * static_cast<std::size_t>(from.height))
        throw std::invalid_argument("a picture is resampled from and to a size of at least a pixel");
    const std::size_t fromWidth = static_cast<std::size_t>(from.width);
    const std::size_t toWidth = static_cast<std::size_t>(to.width);
    // Equal sizes return a copy of the pixels and skip both passes.
    if (from == to)
        return { pixels.begin(), pixels.end() };

    // Across first, each source row to the target's width; then down.
    const std::vector<Taps> across = tapsAlong(from.width, to.width);
    // The intermediate picture has the target's width and the source's height, row by row like the
    // input.
    std::vector<std::uint32_t> rows(toWidth * static_cast<std::size_t>(from.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(from.height); ++y) {
        const std::uint32_t* source = pixels.data() + y * fromWidth;
        for (std::size_t x = 0; x < toWidth; ++x) {
            const Taps& taps = across[x];
            std::array<std::int64_t, Channels> sums {};
            for (std::size_t t = 0; t < taps.weights.size(); ++t) {
                const std::uint32_t pixel = source[static_cast<std::size_t>(taps.first) + t];
                for (int c = 0; c < Channels; ++c)
                    sums[static_cast<std::size_t>(c)] += std::int64_t { taps.weights[t] } * channel(pixel, c);
            }
            rows[y * toWidth + x] = pack(sums);
        }
    }
    const std::vector<Taps> down = tapsAlong(from.height, to.height);
    std::vector<std::uint32_t> result(toWidth * static_cast<std::size_t>(to.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(to.height); ++y) {
        const Taps& taps = down[y];
        for (std::size_t x = 0; x < toWidth; ++x) {
            std::array<std::int64_t, Channels> sums {};
            for (std::size_t t = 0; t < taps.weights.size(); ++t) {
                // Down taps index rows of the intermediate, whose stride is the target width.
                const std::uint32_t pixel = rows[(static_cast<std::size_t>(taps.first) + t) * toWidth + x];
                for (int c = 0; c < Channels; ++c)
                    sums[static_cast<std::size_t>(c)] += std::int64_t { taps.weights[t] } * channel(pixel, c);
            }
            result[y * toWidth + x] = pack(sums);
        }
    }
    return result;
}

}
