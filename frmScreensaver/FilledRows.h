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

    // Calls `run(left, right, y)` for each run of lit pixels, `right` its
    // last, row by row from the top.
    template <typename Run>
    void forEachRun(Run&& run) const;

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
void FilledRows::forEachRun(Run&& run) const
{
    std::array<int, 4> crossings {};
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        int count = 0;
        for (int i = 0; i < m_edgeCount; ++i) {
            const Edge& edge = m_edges[static_cast<std::size_t>(i)];
            if (y >= edge.top && y <= edge.bottom)
                crossings[static_cast<std::size_t>(count++)]
                    = static_cast<int>((edge.x + (y - edge.top) * edge.step) >> FractionBits);
        }
        std::sort(crossings.begin(), crossings.begin() + count);
        for (int i = 0; i + 1 < count; i += 2) {
            const int left = crossings[static_cast<std::size_t>(i)];
            const int end = crossings[static_cast<std::size_t>(i + 1)];
            if (end > left)
                run(left, end - 1, y);
        }
    }
}
