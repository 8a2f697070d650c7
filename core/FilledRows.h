#pragma once

// The device pixels Qt's raster engine lights when it fills a convex
// four-cornered polygon, such as a line's area, without antialiasing, worked
// out row by row the way it does: the corners go to the nearest 1/64 of a
// pixel, each edge steps down the rows it crosses at their centres in 16.16
// fixed point, and a row lights the pixels from one edge to the next (two
// edges cross each row of a convex polygon, or none). The X server
// fills a line from these runs where Qt paints the same polygon, so they
// must be Qt's to the pixel; the whole polygon is taken, unclipped. (Qt
// fills a polygon that goes round an upright rectangle clockwise from its
// top-left corner by another rule; the corners must not come so.)

#include "core/Geometry.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace korimbo::core {

class FilledRows {
public:
    // Edges are kept in fixed point with this many bits of fraction.
    static constexpr int FractionBits = 16;

    // `corners` in device pixels.
    // Lights nothing.
    FilledRows() = default;
    explicit FilledRows(const std::array<PointF, 4>& corners);

    // Around every pixel lit; empty when none is.
    Rect bounds() const { return m_bounds; }

    // Calls `run(left, right, y)` for each run of lit pixels in the rows
    // from `top` to `bottom`, `right` its last, row by row from the top.
    template <typename Run>
    void forEachRun(int top, int bottom, Run&& run) const;

private:
    // One edge in the rows it crosses: its x at the centre of its top row
    // and its step from one row to the next.
    struct Edge {
        std::int64_t x;
        std::int64_t step;
        int top;
        int bottom;
    };

    std::array<Edge, 4> m_edges {};
    int m_edgeCount = 0;
    Rect m_bounds;
};

template <typename Run>
void FilledRows::forEachRun(int top, int bottom, Run&& run) const
{
    const int last = std::min(bottom, m_bounds.top + m_bounds.height - 1);
    int y = std::max(top, m_bounds.top);
    while (y <= last) {
        // The edges that cross row y, two or none, through the rows until
        // one of them ends or another begins.
        std::array<const Edge*, 2> crossing {};
        int count = 0;
        int spanLast = last;
        for (int i = 0; i < m_edgeCount; ++i) {
            const Edge& edge = m_edges[static_cast<std::size_t>(i)];
            if (edge.top > y) {
                spanLast = std::min(spanLast, edge.top - 1);
            } else if (edge.bottom >= y) {
                crossing[static_cast<std::size_t>(std::min(count++, 1))] = &edge;
                spanLast = std::min(spanLast, edge.bottom);
            }
        }
        if (count == 2) {
            std::int64_t a = crossing[0]->x + (y - crossing[0]->top) * crossing[0]->step;
            std::int64_t b = crossing[1]->x + (y - crossing[1]->top) * crossing[1]->step;
            for (; y <= spanLast; ++y) {
                const int ax = static_cast<int>(a >> FractionBits);
                const int bx = static_cast<int>(b >> FractionBits);
                const int left = std::min(ax, bx);
                const int end = std::max(ax, bx);
                if (end > left)
                    run(left, end - 1, y);
                a += crossing[0]->step;
                b += crossing[1]->step;
            }
        }
        y = spanLast + 1;
    }
}

}
