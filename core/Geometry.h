/*
 * Plain values compared member by member; a Rect is a corner plus a size, so right() and bottom()
 * are the first column and row outside it, not its last.
 */
#pragma once

// Sizes, points and rectangles in whole units (pixels or twips, as each use
// says), and points between pixels.

namespace korimbo::core {

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct PointF {
    double x = 0;
    double y = 0;

    friend bool operator==(const PointF&, const PointF&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    // Half-open: a Rect at left 0 with width 10 holds x from 0 to 9, and an empty one holds no
    // point at all.
    bool contains(Point at) const { return at.x >= left && at.x < right() && at.y >= top && at.y < bottom(); }
    // Edges may coincide, so every Rect contains itself, and an empty `other` is judged by its
    // edges alone.
    bool contains(const Rect& other) const
    {
        return other.left >= left && other.right() <= right() && other.top >= top && other.bottom() <= bottom();
    }
    Point topLeft() const { return { left, top }; }
    Size size() const { return { width, height }; }
    Rect translated(Point by) const { return { left + by.x, top + by.y, width, height }; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part two rectangles share; empty when they share none.
inline Rect Intersection(const Rect& a, const Rect& b)
{
    const int left = a.left > b.left ? a.left : b.left;
    const int top = a.top > b.top ? a.top : b.top;
    const int right = a.right() < b.right() ? a.right() : b.right();
    const int bottom = a.bottom() < b.bottom() ? a.bottom() : b.bottom();
    // Touching without overlap, as a at left 0 width 10 beside b at left 10, gives right equal to
    // left and so the all-zero Rect.
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

}
