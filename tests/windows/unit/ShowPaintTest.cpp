// The show's window draws only the boxes each tick changes; what it leaves
// must be what drawing the whole picture box afresh gives, at every scale.

#include "core/Twips.h"
#include "tests/fakes/CoreFixture.h"
#include "windows/frmScreensaver/frmScreensaverWindow.h"

#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace korimbo {

using namespace fakes;
using namespace win32;

namespace {

struct Scale {
    const char* name;
    double scale;
};

void PrintTo(const Scale& scale, std::ostream* out) { *out << "scale " << scale.scale; }

// The resolutions most displays ship with, 96 to 192 dots per inch.
const Scale Scales[] { { "At100Percent", 1 }, { "At125Percent", 1.25 }, { "At150Percent", 1.5 },
    { "At200Percent", 2 } };

// A monitor of this many device pixels, whose size in twips at most scales
// puts the picture box between two device pixels before rounding.
constexpr core::Size Monitor { 1920, 1080 };
// The caption turns now and then between the ticks, as its own timer has it.
constexpr int TicksPerCaption = 97;
constexpr int TicksPerCheck = 23;

class ShowPaint : public CoreFixture, public testing::WithParamInterface<Scale> {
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

TEST_P(ShowPaint, EachTickLeavesWhatAFullRepaintWould)
{
    const double scale = GetParam().scale;
    showing();
    frmScreensaverWindow view;
    core::frmScreensaver& logic = view.logic();
    logic.SetScale(scale);
    const auto twips = [scale](int pixels) {
        return static_cast<int>(std::lround(pixels * core::Twips::PerPixel / scale));
    };
    logic.CentreIn({ twips(Monitor.width), twips(Monitor.height) });
    logic.StartMoving();
    ShowCanvas& picture = view.picture();
    const core::Rect box = logic.Scene().Box();
    int turns = 0;
    // Past two turns, each with a new background.
    for (int tick = 0; turns < 2; ++tick) {
        ASSERT_LT(tick, 5000) << "no second turn";
        const auto background = core::Program.Show.PictureIndex;
        logic.Timer1_Timer();
        if (tick % TicksPerCaption == TicksPerCaption - 1)
            logic.Timer2_Timer();
        const bool turned = core::Program.Show.PictureIndex != background;
        turns += turned;
        if (!turned && tick % TicksPerCheck != 0)
            continue;
        const std::vector<std::uint32_t> drawn = picture.pixels();
        ASSERT_EQ(box, picture.area());
        picture.draw(logic.Scene(), { &box, 1 });
        const std::vector<std::uint32_t> whole = picture.pixels();
        const POINT at = firstDifference(drawn, whole, box.width);
        ASSERT_TRUE(drawn == whole) << "tick " << tick << " left the pixel at (" << at.x << ", " << at.y
                                    << ") of the picture box as a full repaint does not";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ShowPaint, testing::ValuesIn(Scales),
    [](const testing::TestParamInfo<Scale>& scale) { return std::string(scale.param.name); });

}

}
