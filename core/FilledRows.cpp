#include "core/FilledRows.h"

#include <cmath>
#include <limits>
#include <utility>

namespace korimbo::core {

namespace {

// Corners in 1/64 of a pixel.
constexpr int SubPixels = 64;
constexpr int HalfPixel = SubPixels / 2;
// Edges in 16.16 fixed point.
constexpr std::int64_t One = std::int64_t { 1 } << FilledRows::FractionBits;
constexpr std::int64_t SubPixel = One / SubPixels;

struct Corner {
    std::int64_t x;
    std::int64_t y;
};

// Rounds halves up, as the raster engine does.
std::int64_t nearest(double value) { return static_cast<std::int64_t>(std::floor(value + 0.5)); }

Corner onGrid(PointF point) { return { nearest(point.x * SubPixels), nearest(point.y * SubPixels) }; }

int floorDiv(std::int64_t value, int divisor)
{
    return static_cast<int>(value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor));
}

}

FilledRows::FilledRows(const std::array<PointF, 4>& corners)
{
    std::int64_t minX = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxX = std::numeric_limits<std::int64_t>::min();
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Corner a = onGrid(corners[i]);
        Corner b = onGrid(corners[(i + 1) % corners.size()]);
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        if (a.y > b.y)
            std::swap(a, b);
        // The rows whose centres the edge spans.
        const int first = floorDiv(a.y + HalfPixel, SubPixels);
        const int last = floorDiv(b.y - HalfPixel, SubPixels);
        if (first > last)
            continue;
        // Its x at the top row's centre, plus half a pixel, so that the whole
        // part of it is the first pixel whose centre lies beyond the edge.
        const std::int64_t start = One / 2 + a.x * SubPixel;
        std::int64_t x = start;
        std::int64_t step = 0;
        if (b.x != a.x) {
            step = static_cast<std::int64_t>(static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y) * One);
            x = start + ((step * (first * One + One / 2 - a.y * SubPixel)) >> FractionBits);
        }
        m_edges[static_cast<std::size_t>(m_edgeCount++)] = { x, step, first, last };
        top = std::min(top, first);
        bottom = std::max(bottom, last);
    }
    if (m_edgeCount > 0) {
        const int left = floorDiv(minX, SubPixels);
        m_bounds = { left, top, floorDiv(maxX + SubPixels - 1, SubPixels) - left + 1, bottom - top + 1 };
    }
}

}
