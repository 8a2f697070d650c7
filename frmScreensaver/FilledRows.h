#pragma once

// The device pixels Qt's raster engine lights when it fills a four-cornered
// polygon without antialiasing, worked out row by row the way it does: the
// corners go to the nearest 1/64 of a pixel, each edge steps down the rows
// it crosses at their centres in 16.16 fixed point, and a row lights the
// pixels from one edge to the next, every other gap (odd-even). The X server
// fills a line from these runs where Qt paints the same polygon, so they
// must be Qt's to the pixel; the whole polygon is taken, unclipped. (Qt
// fills a polygon that goes round an upright rectangle clockwise from its
// top-left corner by another rule; the corners must not come so.)

#include <QPointF>
#include <QRect>

#include <algorithm>
#include <array>
#include <cstdint>

class FilledRows {
public:
    // Edges are kept in fixed point with this many bits of fraction.
    static constexpr int FractionBits = 16;

    // `corners` in device pixels.
    explicit FilledRows(const std::array<QPointF, 4>& corners);

    // Around every pixel lit; empty when none is.
    QRect bounds() const { return m_bounds; }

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
    QRect m_bounds;
};

template <typename Run>
void FilledRows::forEachRun(int top, int bottom, Run&& run) const
{
    const int last = std::min(bottom, m_bounds.bottom());
    int y = std::max(top, m_bounds.top());
    while (y <= last) {
        // The edges that cross row y, through the rows until one of them
        // ends or another begins, each stepped a row at a time.
        std::array<std::int64_t, 4> xs {};
        std::array<std::int64_t, 4> steps {};
        int count = 0;
        int spanLast = last;
        for (int i = 0; i < m_edgeCount; ++i) {
            const Edge& edge = m_edges[static_cast<std::size_t>(i)];
            if (edge.top > y) {
                spanLast = std::min(spanLast, edge.top - 1);
            } else if (edge.bottom >= y) {
                xs[static_cast<std::size_t>(count)] = edge.x + (y - edge.top) * edge.step;
                steps[static_cast<std::size_t>(count++)] = edge.step;
                spanLast = std::min(spanLast, edge.bottom);
            }
        }
        for (; y <= spanLast; ++y) {
            // In order, as there are at most four.
            std::array<int, 4> crossings {};
            for (int i = 0; i < count; ++i) {
                const auto at = static_cast<std::size_t>(i);
                const int x = static_cast<int>(xs[at] >> FractionBits);
                xs[at] += steps[at];
                std::size_t to = at;
                for (; to > 0 && crossings[to - 1] > x; --to)
                    crossings[to] = crossings[to - 1];
                crossings[to] = x;
            }
            for (int i = 0; i + 1 < count; i += 2) {
                const int left = crossings[static_cast<std::size_t>(i)];
                const int end = crossings[static_cast<std::size_t>(i + 1)];
                if (end > left)
                    run(left, end - 1, y);
            }
        }
    }
}
