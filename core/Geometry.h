#pragma once

// Sizes, points and rectangles in whole units (pixels or twips, as each use
// says).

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

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    Point topLeft() const { return { left, top }; }
    Size size() const { return { width, height }; }
    Rect translated(Point by) const { return { left + by.x, top + by.y, width, height }; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}
