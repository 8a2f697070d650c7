/*
 * Checks two layout rules of the settings dialog. The first is where the link after its caption is
 * placed at several dpi values. The second is the order in which Tab visits the focusable
 * controls.
 */
#include "core/ConfigLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace korimbo {

using namespace core;

namespace {

// At 96 dpi the layout puts the link at 52 pixels and keeps it 4 pixels
// after "Internet:"; at 144, 78 and 6; at 108, 58.5 and 4.5, both rounded up.
TEST(ConfigLayout, TheLinkStandsAtItsPlaceOrTheGapAfterItsCaption)
{
    struct Row {
        const char* name;
        int dpi;
        int captionLeft;
        int captionWidth;
        int linkLeft;
    };
    // The caption ends at captionLeft + captionWidth. At 96 dpi, 9 + 39 + 4 = 52 equals the place,
    // while 9 + 40 + 4 = 53 goes one pixel past it. At 144 dpi, 14 + 70 + 6 = 90. At 108 dpi, the
    // place 58.5 rounds up to 59, and 10 + 50 + 4.5 = 64.5 rounds up to 65.
    const Row rows[] = {
        { "a narrow font keeps the layout's place", 96, 9, 30, 52 },
        { "a caption ending the gap before it changes nothing", 96, 9, 39, 52 },
        { "one pixel wider pushes the link one pixel", 96, 9, 40, 53 },
        { "a wide font pushes the link to the gap", 96, 9, 50, 63 },
        { "a narrow font at 144 dpi", 144, 14, 45, 78 },
        { "a caption ending the scaled gap before it at 144 dpi", 144, 14, 58, 78 },
        { "a wide font at 144 dpi keeps a scaled gap", 144, 14, 70, 90 },
        { "halves round up at 108 dpi: the place", 108, 10, 30, 59 },
        { "halves round up at 108 dpi: the gap", 108, 10, 50, 65 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.linkLeft, ConfigLayout::LinkLeft(row.captionLeft, row.captionWidth, row.dpi));
    }
}

TEST(ConfigLayout, TabTakesEachFocusableControlOnceFromOkThroughTheLogoCancelAndTheBox)
{
    // Copied into both a vector and a set. Equal sizes prove there are no repeats, the set pins
    // which controls take the focus, and the vector pins their order.
    const std::vector<std::string> order(ConfigLayout::TabOrder.begin(), ConfigLayout::TabOrder.end());
    const std::set<std::string> once(order.begin(), order.end());
    EXPECT_EQ(order.size(), once.size()) << "no control twice";
    EXPECT_EQ((std::set<std::string> { "btnOK", "Picture1", "btnCancel", "chkPlaySound" }), once)
        << "the buttons, the logo and the box take the focus; frames and labels do not";
    EXPECT_EQ((std::vector<std::string> { "btnOK", "Picture1", "btnCancel", "chkPlaySound" }), order);
}

}

}
