// The show's window draws only the boxes each tick changes; what it leaves
// must be what drawing the whole picture box afresh gives.

#include "tests/fakes/CoreFixture.h"
#include "windows/frmScreensaver/frmScreensaverWindow.h"

#include <objbase.h>

#include <algorithm>

namespace korimbo {

using namespace fakes;
using namespace win32;

namespace {

class ShowPaint : public CoreFixture {
protected:
    ShowPaint() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ShowPaint() override { ::CoUninitialize(); }
};

// Where two frames first differ, for the failure message.
POINT firstDifference(const std::vector<std::uint32_t>& left, const std::vector<std::uint32_t>& right, LONG width)
{
    const auto at = std::mismatch(left.begin(), left.end(), right.begin()).first - left.begin();
    return { static_cast<LONG>(at % width), static_cast<LONG>(at / width) };
}

TEST_F(ShowPaint, EachTickLeavesWhatAFullRepaintWould)
{
    showing();
    frmScreensaverWindow view;
    view.logic().StartMoving();
    ShowCanvas& picture = view.picture();
    const LONG width = picture.size().cx;
    int turns = 0;
    // Past two turns, each with a new background.
    for (int tick = 0; turns < 2; ++tick) {
        ASSERT_LT(tick, 5000) << "no second turn";
        const auto background = core::Program.Show.PictureIndex;
        view.logic().Timer1_Timer();
        const bool turned = core::Program.Show.PictureIndex != background;
        turns += turned;
        if (!turned && tick % 23 != 0)
            continue;
        const std::vector<std::uint32_t> drawn = picture.pixels();
        picture.draw(picture.whole());
        const std::vector<std::uint32_t> whole = picture.pixels();
        const POINT at = firstDifference(drawn, whole, width);
        ASSERT_TRUE(drawn == whole) << "tick " << tick << " left the pixel at (" << at.x << ", " << at.y
                                    << ") as a full repaint does not";
    }
}

}

}
