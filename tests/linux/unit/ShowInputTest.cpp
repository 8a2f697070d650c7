#include "linux/frmScreensaver/ShowCanvas.h"
#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/qt/Conversions.h"
#include "tests/linux/unit/ProgramFixture.h"
#include "tests/linux/unit/Controls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace korimbo {

using namespace qt;

namespace {

class ShowInput : public ProgramFixture {
protected:
    ShowInput()
    {
        showing();
        sys->screenPixels = FromQt(QGuiApplication::primaryScreen()->size());
    }

    frmScreensaverWindow& showWindow()
    {
        frmScreensaverWindow& show = forms.Screensaver();
        if (!show.isVisible()) {
            show.Show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&show));
        }
        return show;
    }

    bool ended() const { return sys->called("EndNow"); }

    void moveOver(QWidget* widget, QPoint at)
    {
        QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), at));
    }
};

TEST_F(ShowInput, MovingStraightUpOrDownNeverCloses)
{
    frmScreensaverWindow& show = showWindow();
    for (QWidget* spot : std::initializer_list<QWidget*> { &show, &picBG(show) }) {
        core::Program.Show.MoveCount = 0;
        for (int y = 10; y < 400; y += 15)
            moveOver(spot, { 5, y });
        EXPECT_EQ(10, core::Program.Show.MoveCount);
    }
    EXPECT_FALSE(ended());
}

TEST_F(ShowInput, PositionsFromWindowAndPictureAreComparedAsTheyCome)
{
    frmScreensaverWindow& show = showWindow();
    sys->screenPixels = { 900, 800 };
    show.logic().Form_Activate();
    ASSERT_EQ(QPoint(49, 99), picBG(show).pos());
    for (int y = 10; y < 90; y += 5)
        moveOver(&show, { 60, y });
    ASSERT_FALSE(ended());
    // Straight down from the margin onto the picture, whose own X differs.
    moveOver(&show, { 60, 250 });
    EXPECT_TRUE(ended());
}

TEST_F(ShowInput, MovesOverTheSatelliteAndCaptionAreNotWatched)
{
    frmScreensaverWindow& show = showWindow();
    const QRect satellite = imgSat(show).Geometry;
    for (int x = 1; x < 120; x += 7) {
        moveOver(&picBG(show), satellite.topLeft() + QPoint(x % satellite.width(), 3));
        moveOver(&Label1(show), { x % Label1(show).width(), 3 });
    }
    EXPECT_EQ(0, core::Program.Show.MoveCount);
    EXPECT_FALSE(ended());
}

TEST_F(ShowInput, ClicksCloseOnTheMarginOnly)
{
    frmScreensaverWindow& show = showWindow();
    // The satellite is drawn on the picture and takes its clicks as a control of its own would.
    const QPoint onSatellite = imgSat(show).Geometry.topLeft() + QPoint(4, 4);
    const std::pair<QWidget*, QPoint> spots[] = {
        { &picBG(show), { 4, 4 } }, { &picBG(show), onSatellite }, { &Label1(show), { 4, 4 } } };
    for (const auto& [widget, at] : spots) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
    }
    EXPECT_FALSE(ended()) << "a click on the picture, satellite or caption";
    QTest::mouseClick(&show, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(ended());
}

TEST_F(ShowInput, AnyKeyClosesWhateverHasTheFocus)
{
    frmScreensaverWindow& show = showWindow();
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
    showWindow().close();
    EXPECT_TRUE(ended());
    EXPECT_TRUE(sys->callsWith("VerifyScreenSavePwd").empty());
}

TEST_F(ShowInput, NothingHappensOutsideTheShowMode)
{
    frmScreensaverWindow& show = showWindow();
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

}

}
