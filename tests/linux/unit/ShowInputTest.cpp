/*
 * Drives the show window with simulated mouse moves, clicks and key presses, and reads the fake
 * system's recorded calls and the program's show state to see when the run ends and when it goes
 * on. Each test starts after the fixture's showing(), with the fake screen sized to the primary
 * screen. showWindow shows the form only if it is hidden and then waits for it to be exposed.
 * Points are given in the window's logical coordinates, placed relative to a part of the scene.
 * The last test checks how a logical position is rounded to a device pixel at the picture's left
 * edge.
 */
#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/qt/Conversions.h"
#include "tests/linux/unit/ProgramFixture.h"
#include "tests/linux/unit/Controls.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace korimbo {

using namespace qt;

namespace {

class ShowInput : public ProgramFixture {
protected:
    ShowInput()
    {
        showing();
        // The logic then lays out the scene for the screen the window really appears on.
        sys->screenPixels = FromQt(QGuiApplication::primaryScreen()->size());
    }

    frmScreensaverWindow& showWindow()
    {
        frmScreensaverWindow& show = forms.Screensaver();
        // Tests can call this any number of times; the wait stops later events from reaching a
        // window that is not yet exposed.
        if (!show.isVisible()) {
            show.Show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&show));
        }
        return show;
    }

    // The run has ended once the fake system has recorded a call to EndNow.
    bool ended() const { return sys->called("EndNow"); }

    // A point of the show's window, `by` its own pixels from a part's corner.
    static QPoint inside(frmScreensaverWindow& show, core::Rect part, QPoint by)
    {
        // logical maps the part's rectangle into the window's logical coordinates, and `by` is
        // added to its top-left corner unscaled.
        return logical(show, part).topLeft().toPoint() + by;
    }

    static void moveTo(frmScreensaverWindow& show, QPoint at) { QTest::mouseMove(show.windowHandle(), at); }
};

TEST_F(ShowInput, MovingStraightUpOrDownNeverCloses)
{
    frmScreensaverWindow& show = showWindow();
    // One path starts at the margin (x=5) and one 5 pixels into the box. Each gets 26 moves, y
    // from 10 to 385 in steps of 15, yet MoveCount must end at 10 and the run must not end.
    for (const QPoint spot : { QPoint(5, 0), inside(show, scene(show).Box(), { 5, 0 }) }) {
        core::Program.Show.MoveCount = 0;
        for (int y = 10; y < 400; y += 15)
            moveTo(show, spot + QPoint(0, y));
        EXPECT_EQ(10, core::Program.Show.MoveCount);
    }
    EXPECT_FALSE(ended());
}

TEST_F(ShowInput, PositionsFromWindowAndPictureAreComparedAsTheyCome)
{
    frmScreensaverWindow& show = showWindow();
    sys->screenPixels = { 900, 800 };
    show.logic().Form_Activate();
    ASSERT_EQ((core::Point { 49, 99 }), scene(show).Box().topLeft());
    // Sixteen moves at x=60 all stay above the box's top at y=99, so they are all in the margin.
    for (int y = 10; y < 90; y += 5)
        moveTo(show, { 60, y });
    ASSERT_FALSE(ended());
    // Straight down from the margin onto the picture, whose own X differs.
    moveTo(show, { 60, 250 });
    EXPECT_TRUE(ended());
}

TEST_F(ShowInput, MovesOverTheSatelliteAndCaptionAreNotWatched)
{
    frmScreensaverWindow& show = showWindow();
    const core::Rect satellite = scene(show).Satellite();
    const core::Rect caption = scene(show).CaptionArea();
    // x runs 1, 8, …, 113 and wraps by each part's width, so every point stays inside the
    // satellite or the caption.
    for (int x = 1; x < 120; x += 7) {
        moveTo(show, inside(show, satellite, { x % satellite.width, 3 }));
        moveTo(show, inside(show, caption, { x % caption.width, 3 }));
    }
    EXPECT_EQ(0, core::Program.Show.MoveCount);
    EXPECT_FALSE(ended());
}

TEST_F(ShowInput, ClicksCloseOnTheMarginOnly)
{
    frmScreensaverWindow& show = showWindow();
    // The satellite is drawn on the picture and takes its clicks as a control of its own would.
    for (const core::Rect part : { scene(show).Box(), scene(show).Satellite(), scene(show).CaptionArea() }) {
        // The point is 4 pixels inside each part's corner. The later click at (3,3) is on the
        // margin instead.
        const QPoint at = inside(show, part, { 4, 4 });
        QTest::mouseClick(&show, Qt::LeftButton, {}, at);
        QTest::mouseDClick(show.windowHandle(), Qt::LeftButton, {}, at);
    }
    EXPECT_FALSE(ended()) << "a click on the picture, satellite or caption";
    QTest::mouseClick(&show, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(ended());
}

TEST_F(ShowInput, AnyKeyClosesWhateverHasTheFocus)
{
    frmScreensaverWindow& show = showWindow();
    // Moves are already counted, and a Shift press alone is enough to end the run.
    core::Program.Show.MoveCount = 3;
    QTest::keyClick(&show, Qt::Key_Shift);
    EXPECT_TRUE(ended());
    EXPECT_GE(sys->cursorCount, 0) << "the pointer comes back";
}

TEST_F(ShowInput, FailedPasswordCheckKeepsTheShowRunning)
{
    as95WithPassword(0);
    frmScreensaverWindow& show = showWindow();
    core::Program.Show.MoveCount = 10;
    // After clearing, the recorded calls hold only those made by the key press.
    sys->calls.clear();
    QTest::keyClick(&show, Qt::Key_A);
    EXPECT_FALSE(ended());
    EXPECT_TRUE(show.isVisible());
    EXPECT_EQ(0, core::Program.Show.MoveCount);
    EXPECT_EQ(-1, sys->cursorCount) << "hidden again after the check";
    EXPECT_TRUE(sys->called("VerifyScreenSavePwd(count=0)")) << "visible during the check";
}

TEST_F(ShowInput, PassedPasswordCheckEndsTheRun)
{
    as95WithPassword(1);
    sys->screenSaverRunning = true;
    QTest::mouseClick(&showWindow(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(ended());
    EXPECT_EQ(std::optional<bool>(false), sys->screenSaverRunning) << "the system keys are released";
    EXPECT_GE(sys->cursorCount, 0);
}

TEST_F(ShowInput, NtEndsOnTheFirstRequestWithoutACheck)
{
    // Without the password setup, closing the window ends the run and makes no VerifyScreenSavePwd
    // call.
    showWindow().close();
    EXPECT_TRUE(ended());
    EXPECT_TRUE(sys->callsWith("VerifyScreenSavePwd").empty());
}

TEST_F(ShowInput, NothingHappensOutsideTheShowMode)
{
    frmScreensaverWindow& show = showWindow();
    // In config mode, moves, keys and clicks leave MoveCount and the run untouched.
    core::Program.RunMode = core::RunModeConfig;
    for (int move = 0; move < 20; ++move)
        show.logic().Form_MouseMove(static_cast<float>(move));
    QTest::keyClick(&show, Qt::Key_A);
    QTest::mouseClick(&show, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(0, core::Program.Show.MoveCount);
    EXPECT_FALSE(ended());
    EXPECT_FALSE(show.logic().Form_QueryUnload()) << "the close is left to the toolkit";
    EXPECT_FALSE(ended());
}

// A position reaches the logic as the device pixel of the window it lies in:
// Qt's position times the device pixel ratio, whole pixels down. ctest runs
// this with the repaint tests, once per scale factor, on a screen with room
// beside the picture.
using ShowPointer = ShowInput;

TEST_F(ShowPointer, AClickCountsOnTheDevicePixelItLandsOn)
{
    frmScreensaverWindow& show = showWindow();
    // Example: at ratio 1.25 with the box's left edge at device pixel 151, beside is ceil(120.8) -
    // 1 = 120. That maps to device pixel 150, left of the box, while 121 maps to 151.25, floored
    // to 151, the box's first column.
    const double ratio = show.devicePixelRatio();
    const int boxLeft = scene(show).Box().left;
    // The last of the window's own pixels that starts left of the box, and
    // the first that starts in it.
    const int beside = static_cast<int>(std::ceil(boxLeft / ratio)) - 1;
    ASSERT_GT(beside, 0) << "no room beside the picture";
    // y is the box's vertical centre in logical pixels, so both clicks land on rows of the
    // picture.
    const int y = static_cast<int>(logical(show, scene(show).Box()).center().y());
    QTest::mouseClick(&show, Qt::LeftButton, {}, QPoint(beside + 1, y));
    EXPECT_FALSE(ended()) << "a click on the picture's first column";
    QTest::mouseClick(&show, Qt::LeftButton, {}, QPoint(beside, y));
    EXPECT_TRUE(ended()) << "a click beside the picture";
}

}

}
