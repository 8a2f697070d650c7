// A tick repaints only the boxes that changed; what it leaves on the screen
// must be what painting the whole window afresh gives, background changes
// included. The screen's scale factor is fixed when Qt starts, so ctest runs
// this test once per factor (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2) on an
// offscreen screen that holds the whole picture at each.

#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/qt/Conversions.h"
#include "tests/linux/unit/ProgramFixture.h"
#include "tests/linux/unit/PixelChecks.h"
#include "tests/linux/unit/Controls.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <string>

namespace korimbo {

using namespace qt;

namespace {

// Two background changes, whenever the activation comes.
constexpr int Ticks = 450;
constexpr int CheckEvery = 15;

class ShowRepaint : public ProgramFixture {
protected:
    frmScreensaverWindow& show = forms.Screensaver();

    // The show on the whole screen, its picture and frame inside the window.
    void SetUp() override
    {
        sys->screenPixels = FromQt(QGuiApplication::primaryScreen()->size());
        show.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&show));
        ASSERT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(), show.devicePixelRatio());
        ASSERT_EQ(show.devicePixelRatio(), scene(show).Scale()) << "the scene is laid out at the screen's ratio";
        ASSERT_TRUE(QRectF(show.rect()).contains(logical(show, scene(show).Box())))
            << "the screen is too small to show the frame";
    }

    // The window as the screen shows it beside the window painted afresh. The
    // offscreen platform's window grab cuts its picture at the window's size
    // in logical pixels, so the screen is read from the window's backing store.
    void expectFullRepaint(const std::string& when)
    {
        QPaintDevice* device = show.backingStore()->paintDevice();
        ASSERT_EQ(QInternal::Image, device->devType());
        const QImage onScreen = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
        const QImage afresh = paintedAfresh(show);
        EXPECT_TRUE(onScreen == afresh) << when << ": " << differences(onScreen, afresh);
    }
};

TEST_F(ShowRepaint, EachTickLeavesWhatAFullRepaintWould)
{
    for (int tick = 1; tick <= Ticks; ++tick) {
        const auto picture = core::Program.Show.PictureIndex;
        show.logic().Timer1_Timer();
        if (tick % CheckEvery == 0 || core::Program.Show.PictureIndex != picture)
            expectFullRepaint("tick " + std::to_string(tick));
    }
    EXPECT_GE(core::Program.Show.PictureIndex, 2) << "two background changes";
}

}

}
