// A fault of the program's own in a window handler, a picture asked for past
// the end of the list, reaches the unhandled-failure report from inside the
// message loop, as a runtime error does.

#include "tests/fakes/CoreFixture.h"
#include "windows/frmScreensaver/frmScreensaverWindow.h"

#include "MessageLoop.h"

#include <objbase.h>

namespace korimbo {

using namespace fakes;
using namespace win32;

namespace {

class ShowHandlerFailure : public CoreFixture {
protected:
    ShowHandlerFailure()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        showing();
    }
    ~ShowHandlerFailure() override
    {
        // A show window that goes asks the program's loop to end as well.
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        ::CoUninitialize();
    }
};

TEST_F(ShowHandlerFailure, ASubscriptOutOfRangeInATickReachesTheReport)
{
    frmScreensaverWindow show;
    show.Show();
    // The next tick moves up past the turn, to the picture before the first.
    core::Program.SatDirection = -1;
    core::Program.Show.PictureIndex = -2;
    EXPECT_TRUE(RunMessagesUntil([this] { return sys->called("ReportUnhandled(9)"); })) << sys->callList();
}

}

}
