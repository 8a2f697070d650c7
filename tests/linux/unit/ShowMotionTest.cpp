#include "core/ShowLayout.h"
#include "core/Twips.h"
#include "linux/frmBG/frmBG.h"
#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/qt/Conversions.h"
#include "tests/linux/unit/ProgramFixture.h"
#include "tests/linux/unit/Controls.h"
#include "tests/linux/unit/PixelChecks.h"

#include <QCoreApplication>
#include <QTest>
#include <QEvent>
#include <QTimer>

namespace korimbo {

using namespace qt;

namespace {

class ShowMotion : public ProgramFixture {
protected:
    frmScreensaverWindow& show = forms.Screensaver();
};

// The window draws what the logic decides: the picture where it is centred,
// each turn's picture as the holder decoded it, the satellite at its height
// and the caption in its colour.
TEST_F(ShowMotion, TheWindowDrawsWhatTheLogicDecides)
{
    sys->screenPixels = { 800, 600 };
    show.logic().Form_Activate();
    EXPECT_EQ((core::Point { -1, -1 }), scene(show).Box().topLeft());
    sys->screenPixels = { 1025, 769 };
    show.logic().Form_Activate();
    EXPECT_EQ((core::Point { 112, 84 }), scene(show).Box().topLeft()) << "half twips round to the nearest pixel";
    EXPECT_EQ((core::Rgb { 255, 222, 49 }), scene(show).CaptionColour());

    show.resize(1025, 769);
    EXPECT_FALSE(forms.IsLoaded<frmBG>()) << "the holder is made by the first turn";
    for (int turn = 1; turn <= 7; ++turn) {
        const auto before = core::Program.Show.PictureIndex;
        while (core::Program.Show.PictureIndex == before)
            show.logic().Timer1_Timer();
        const QImage& decoded = forms.BG().Tavik(core::Program.Show.PictureIndex);
        const QRect inside = ToQt(scene(show).Inside());
        // Left of the beams' far ends, where only the background shows.
        const QRect clear(inside.topLeft(), QSize(inside.width() / 4, inside.height()));
        EXPECT_TRUE(paintedAfresh(show).copy(clear) == decoded.copy(clear.translated(-inside.topLeft())))
            << "turn " << turn;
        const core::Rect satellite = scene(show).Satellite();
        EXPECT_EQ(scene(show).Box().top + 1 + core::Twips::ToPixels(show.logic().imgSatTop()), satellite.top);
    }

    show.logic().Timer2_Timer();
    EXPECT_EQ("Wij houden van Tavik", scene(show).Caption());
}

// A window manager activates the window whenever it gets round to it, which
// is often after the first tick, and a compositor may never do so: showing
// the window activates it, and the window manager's answer to the same
// showing is no second activation.
TEST_F(ShowMotion, ShowingActivatesBeforeTheFirstTick)
{
    sys->screenPixels = { 1024, 768 };
    show.Show();
    EXPECT_EQ((core::Point { 111, 83 }), scene(show).Box().topLeft());
    EXPECT_EQ(1, core::Program.SatDirection);
    EXPECT_EQ((core::Rgb { 255, 222, 49 }), scene(show).CaptionColour());
    // The window's own timer ticks from here on; on a busy machine several
    // ticks may come at once, and each of them moves down from the top.
    ASSERT_TRUE(QTest::qWaitFor([this] { return show.logic().imgSatTop() != core::ShowLayout::SatelliteTop; }, 5000));
    EXPECT_GT(show.logic().imgSatTop(), core::ShowLayout::SatelliteTop) << "the first tick moves down";

    core::Program.SatDirection = -1;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&show, &activate);
    EXPECT_EQ(-1, core::Program.SatDirection) << "the window manager's activation of the shown window";

    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&show, &deactivate);
    QCoreApplication::sendEvent(&show, &activate);
    EXPECT_EQ(1, core::Program.SatDirection) << "activated again after another window had been active";
}

// A fault of the program's own in a tick, a picture asked for past the end
// of the list, reaches the unhandled-failure report from inside the event
// loop that runs the window's timer, as a runtime error does.
TEST_F(ShowMotion, ASubscriptOutOfRangeInATickReachesTheReport)
{
    show.Show();
    // The next tick moves up past the turn, to the picture before the first.
    core::Program.SatDirection = -1;
    core::Program.Show.PictureIndex = -2;
    EXPECT_TRUE(QTest::qWaitFor([this] { return sys->called("ReportUnhandled(9)"); }, 20000)) << sys->callList();
}

TEST_F(ShowMotion, AnEventInsideTheTickMayUnloadTheShow)
{
    QTimer::singleShot(0, [this] { forms.UnloadAll(); });
    show.logic().Timer1_Timer();
    EXPECT_FALSE(forms.IsLoaded<frmScreensaverWindow>());
}

TEST_F(ShowMotion, LoadedLayoutBeforeActivation)
{
    EXPECT_EQ((core::Rgb { 0xC0, 0xC0, 0 }), scene(show).CaptionColour());
    EXPECT_EQ("We love Tavik", scene(show).Caption());
    EXPECT_EQ((core::Rect { 0, -2, 802, 602 }), scene(show).Box());
    EXPECT_EQ((core::Rect { 662, 20, 135, 243 }), scene(show).Satellite());
    EXPECT_EQ((core::Rect { 560, 564, 231, 25 }), scene(show).CaptionArea());
    EXPECT_EQ(19, scene(show).Font().pixelHeight);
}

}

}
