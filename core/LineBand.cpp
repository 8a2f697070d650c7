#include "core/LineBand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korimbo::core {

namespace {

// Slack around the band so that the pixels a line's rounded ends touch are
// repainted too.
constexpr int BandMargin = 2;
// Length of the stretches a swept band is cut into, along the line's longer
// axis: each box painted costs more than the pixels it adds.
constexpr int StretchPixels = 128;

int along(int from, int to, int step, int steps)
{
    return from + static_cast<int>(std::lround(static_cast<double>((to - from) * step) / steps));
}

Point along(Point from, Point to, int step, int steps)
{
    return { along(from.x, to.x, step, steps), along(from.y, to.y, step, steps) };
}

}

std::vector<Rect> LineBand(Point oldEnd, Point newEnd, Point fixedEnd)
{
    const int stretches
        = std::max(1, std::max(std::abs(fixedEnd.x - oldEnd.x), std::abs(fixedEnd.y - oldEnd.y)) / StretchPixels);
    std::vector<Rect> boxes;
    boxes.reserve(static_cast<std::size_t>(stretches));
    for (int i = 0; i < stretches; ++i) {
        const Point corners[] { along(oldEnd, fixedEnd, i, stretches), along(oldEnd, fixedEnd, i + 1, stretches),
            along(newEnd, fixedEnd, i, stretches), along(newEnd, fixedEnd, i + 1, stretches) };
        const auto [minX, maxX] = std::minmax({ corners[0].x, corners[1].x, corners[2].x, corners[3].x });
        const auto [minY, maxY] = std::minmax({ corners[0].y, corners[1].y, corners[2].y, corners[3].y });
        boxes.push_back({ minX - BandMargin, minY - BandMargin, maxX - minX + 1 + 2 * BandMargin,
            maxY - minY + 1 + 2 * BandMargin });
    }
    return boxes;
}

}
