// The show's window while the system changes under it: a new resolution or
// a new set of monitors lays the show out again over the whole primary
// monitor, whatever size the system suggests for the window.

#include "tests/fakes/CoreFixture.h"
#include "windows/frmScreensaver/frmScreensaverWindow.h"

#include "MessageLoop.h"

#include <objbase.h>

#include <optional>
#include <ostream>
#include <tuple>

namespace korimbo {

using namespace fakes;
using namespace win32;

namespace {

struct Change {
    const char* name;
    UINT message;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

const Change Changes[] { { "NewResolution", WM_DPICHANGED }, { "NewMonitors", WM_DISPLAYCHANGE } };

// What the system says with either message: twice the resolution, a window
// a quarter of the monitor at its corner.
constexpr UINT SaidDpi = 192;
constexpr RECT Suggested { 0, 0, 256, 192 };

// A box as (left, top, width, height), which a failure prints.
std::tuple<int, int, int, int> placed(const core::Rect& box) { return { box.left, box.top, box.width, box.height }; }

class ShowLayoutChange : public CoreFixture, public testing::WithParamInterface<Change> {
protected:
    ShowLayoutChange()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        showing();
        show.emplace();
    }
    ~ShowLayoutChange() override
    {
        // A show window that goes asks the program's loop to end as well.
        show.reset();
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        ::CoUninitialize();
    }

    std::optional<frmScreensaverWindow> show;
};

TEST_P(ShowLayoutChange, LaysTheShowOutAgainOverThePrimaryMonitor)
{
    show->Show();
    ASSERT_TRUE(RunPostedMessages());
    ASSERT_EQ(std::tuple(111, 83, 802, 602), placed(show->logic().Scene().Box())) << "centred on 1024x768";

    sys->screenPixels = { 1280, 1024 };
    RECT suggested = Suggested;
    const LPARAM said = GetParam().message == WM_DPICHANGED ? reinterpret_cast<LPARAM>(&suggested)
                                                             : MAKELPARAM(1280, 1024);
    ::SendMessageW(show->hwnd(), GetParam().message, MAKEWPARAM(SaidDpi, SaidDpi), said);

    EXPECT_EQ(std::tuple(239, 211, 802, 602), placed(show->logic().Scene().Box()))
        << "centred on 1280x1024 at the monitor's own resolution";
    RECT place {};
    ::GetWindowRect(show->hwnd(), &place);
    EXPECT_EQ(0, place.left);
    EXPECT_EQ(0, place.top);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), place.right);
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), place.bottom);
}

INSTANTIATE_TEST_SUITE_P(Changes, ShowLayoutChange, testing::ValuesIn(Changes),
    [](const testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

}

}
