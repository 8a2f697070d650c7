/*
 * Checks LineBand, which gives the boxes to repaint when one end of a line moves and the other
 * stays fixed. The old course and the new course must both lie wholly inside the boxes. A long
 * line must be covered by several boxes whose area stays well under its bounding box.
 */
#include "core/LineBand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korimbo {

using core::LineBand;
using core::Point;
using core::Rect;

namespace {

bool inside(const Rect& box, Point at)
{
    // The boxes are half-open: left and top are inside, but left + width and top + height are not.
    return at.x >= box.left && at.x < box.left + box.width && at.y >= box.top && at.y < box.top + box.height;
}

// Every pixel a one-pixel line from `from` to `to` lights, with its
// neighbours across the line, is in one of the boxes.
::testing::AssertionResult covered(const std::vector<Rect>& boxes, Point from, Point to)
{
    // Steps along the longer axis, with at least one step, so a zero-length line still checks its
    // single point. The floor of each sampled point and its eight neighbours must all fall inside
    // some box.
    const int steps = std::max({ std::abs(to.x - from.x), std::abs(to.y - from.y), 1 });
    for (int step = 0; step <= steps; ++step) {
        const double x = from.x + (to.x - from.x) * static_cast<double>(step) / steps;
        const double y = from.y + (to.y - from.y) * static_cast<double>(step) / steps;
        for (const int dx : { -1, 0, 1 })
            for (const int dy : { -1, 0, 1 }) {
                const Point pixel { static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy };
                const auto holds = [pixel](const Rect& box) { return inside(box, pixel); };
                if (std::none_of(boxes.begin(), boxes.end(), holds))
                    return ::testing::AssertionFailure() << "(" << pixel.x << "," << pixel.y << ") is in no box";
            }
    }
    return ::testing::AssertionSuccess();
}

TEST(LineBand, HoldsTheOldAndTheNewCourseWhole)
{
    struct Row {
        Point oldEnd, newEnd, fixedEnd;
    };
    // The show's two beams at their turning points, a short line and a
    // line whose moving end passes the fixed one's height.
    const Row rows[] = {
        { { 666, 83 }, { 666, 84 }, { 270, 98 } },
        { { 661, 94 }, { 661, 95 }, { 254, 292 } },
        { { 661, 520 }, { 661, 519 }, { 254, 292 } },
        { { 10, 10 }, { 10, 12 }, { 14, 11 } },
        { { 300, 50 }, { 300, 400 }, { 20, 200 } },
    };
    for (const Row& row : rows) {
        const std::vector<Rect> boxes = LineBand(row.oldEnd, row.newEnd, row.fixedEnd);
        EXPECT_TRUE(covered(boxes, row.oldEnd, row.fixedEnd)) << "old course from y " << row.oldEnd.y;
        EXPECT_TRUE(covered(boxes, row.newEnd, row.fixedEnd)) << "new course from y " << row.newEnd.y;
    }
}

TEST(LineBand, ALongLineIsCutIntoStretchesThatLeaveMostOfItsBoundingBoxAlone)
{
    const std::vector<Rect> boxes = LineBand({ 661, 94 }, { 661, 95 }, { 254, 292 });
    ASSERT_GT(boxes.size(), 1u);
    long area = 0;
    for (const Rect& box : boxes)
        area += static_cast<long>(box.width) * box.height;
    // Here (661 - 254) * (292 - 94) / 2 = 407 * 198 / 2 = 40293, so the boxes together must cover
    // less than half of the rectangle spanned by the line's ends.
    EXPECT_LT(area, (661 - 254) * (292 - 94) / 2);
}

}

}
