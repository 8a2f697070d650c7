/*
 * Drives the show form's timer handlers and Form_Activate by hand, then checks the satellite's
 * course, the background turns, the beams that follow the satellite, the picture's centring and
 * the caption cycle. The satellite moves 20 units a tick in SatDirection. Reaching a limit
 * reverses it and moves PictureIndex on, while an activation only turns it down. frmBG holds the
 * backgrounds that the show then draws.
 */
#include "frmBG/frmBG.h"
#include "frmScreensaver/PictureBox.h"
#include "frmScreensaver/frmScreensaver.h"
#include "qt/CoreTypes.h"
#include "support/ProgramFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <vector>

namespace {

class ShowMotion : public ProgramFixture {
protected:
    frmScreensaver& show = frmScreensaver::Instance();

    // Runs ticks until the background changes; returns the ticks it took.
    int ticksToNextTurn()
    {
        const auto before = SSaver1::Program.Show.PictureIndex;
        // The cap of 999 ticks ends the loop with a failure rather than hanging when no turn
        // comes.
        for (int tick = 1; tick < 1000; ++tick) {
            show.Timer1_Timer();
            expectBeamsOnTheSatellite();
            if (SSaver1::Program.Show.PictureIndex != before)
                return tick;
        }
        ADD_FAILURE() << "no turn";
        return 0;
    }

    // Checked after every tick, so the beams must move with the satellite within the same tick.
    void expectBeamsOnTheSatellite()
    {
        EXPECT_EQ(show.imgSatTop() + 930, show.Line1.Y1);
        EXPECT_EQ(show.imgSatTop() + 1095, show.Line2.Y1);
    }
};

TEST_F(ShowMotion, CourseOfTheShowFromTheLoadedPlace)
{
    show.Form_Activate();
    struct Turn {
        int tick;
        float top;
        std::int16_t picture;
        std::int16_t direction;
    };
    // From the loaded top of 315, moving down 20 a tick reaches 4515 after 210 ticks. Each later
    // leg spans 4515 to 495, which is 4020/20 = 201 ticks, and PictureIndex wraps from 5 to 0.
    const Turn expected[] = {
        { 210, 4515, 1, -1 }, { 411, 495, 2, 1 }, { 612, 4515, 3, -1 }, { 813, 495, 4, 1 },
        { 1014, 4515, 5, -1 }, { 1215, 495, 0, 1 }, { 1416, 4515, 1, -1 },
    };
    int tick = 0;
    for (const Turn& turn : expected) {
        EXPECT_EQ(turn.tick == 210, !frmBG::IsLoaded()) << "the holder is made by the first turn";
        tick += ticksToNextTurn();
        EXPECT_EQ(turn.tick, tick);
        EXPECT_EQ(turn.top, show.imgSatTop()) << "turn at tick " << tick;
        EXPECT_EQ(turn.picture, SSaver1::Program.Show.PictureIndex);
        EXPECT_EQ(turn.direction, SSaver1::Program.SatDirection);
        EXPECT_EQ(frmBG::Instance().Tavik(turn.picture).cacheKey(), show.picBG->picture().cacheKey())
            << "the held picture is shared, not decoded again";
    }
}

TEST_F(ShowMotion, TickBeforeTheFirstActivationMovesUpAndTurnsAtOnce)
{
    // Without an activation the satellite starts moving up: 315 - 20 = 295 passes the top limit,
    // so one tick turns it, changes the picture and puts the beams at 295+930 and 295+1095.
    show.Timer1_Timer();
    EXPECT_EQ(295, show.imgSatTop());
    EXPECT_EQ(1, SSaver1::Program.SatDirection);
    EXPECT_EQ(1, SSaver1::Program.Show.PictureIndex);
    EXPECT_EQ(1225, show.Line1.Y1);
    EXPECT_EQ(1390, show.Line2.Y1);
}

TEST_F(ShowMotion, ActivationMidLegTurnsDownWithoutANewBackground)
{
    show.Form_Activate();
    ticksToNextTurn();
    // A hundred ticks up from 4515 leave the satellite at 2515, mid-leg.
    for (int tick = 0; tick < 100; ++tick)
        show.Timer1_Timer();
    ASSERT_EQ(-1, SSaver1::Program.SatDirection);
    const float top = show.imgSatTop();
    show.Form_Activate();
    show.Timer1_Timer();
    // Turned down, the tick adds 20 to give 2535, and 99 more ticks reach 4515.
    EXPECT_EQ(top + 20, show.imgSatTop());
    EXPECT_EQ(1, SSaver1::Program.Show.PictureIndex);
    EXPECT_EQ(99, ticksToNextTurn()) << "the next change comes past 4500";
    EXPECT_EQ(2, SSaver1::Program.Show.PictureIndex);
}

TEST_F(ShowMotion, ActivationRightAfterABottomTurnTurnsAgain)
{
    show.Form_Activate();
    ticksToNextTurn();
    show.Form_Activate();
    // Turned down at 4515, the tick gives 4535, which is still past the limit, so the satellite
    // turns back up at once with a new picture. Reaching 495 then takes 4040/20 = 202 ticks.
    show.Timer1_Timer();
    EXPECT_EQ(4535, show.imgSatTop());
    EXPECT_EQ(2, SSaver1::Program.Show.PictureIndex);
    EXPECT_EQ(-1, SSaver1::Program.SatDirection);
    EXPECT_EQ(202, ticksToNextTurn());
    EXPECT_EQ(495, show.imgSatTop());
}

TEST_F(ShowMotion, ActivationCentresThePictureOnTheScreen)
{
    struct Row {
        QSize screen;
        float left;
        float top;
        QPoint pixels;
    };
    // Left is (screen width × 15 − 12030) / 2, and top is the same with the height and 9030, the
    // picture's 802 by 602 at 15 units a pixel. For example, (1024×15 − 12030)/2 = 1665, which is
    // 111 pixels. At 1025 wide, 1672.5 is 111.5 pixels and lands on 112. A screen smaller than the
    // picture gives negative offsets.
    const Row rows[] = {
        { { 1024, 768 }, 1665, 1245, { 111, 83 } },
        { { 800, 600 }, -15, -15, { -1, -1 } },
        { { 640, 480 }, -1215, -915, { -81, -61 } },
        { { 1025, 769 }, 1672.5f, 1252.5f, { 112, 84 } },
    };
    for (const Row& row : rows) {
        sys->screenPixels = FromQt(row.screen);
        // Set against the expected result, so each row shows the activation setting it to 1.
        SSaver1::Program.SatDirection = -1;
        show.Form_Activate();
        EXPECT_EQ(row.left, show.picBGLeft());
        EXPECT_EQ(row.top, show.picBGTop());
        EXPECT_EQ(row.pixels, show.picBG->pos());
        EXPECT_EQ(1, SSaver1::Program.SatDirection);
        EXPECT_EQ(QColor(255, 222, 49), show.Label1->palette().color(QPalette::WindowText));
    }
}

// A window manager activates the window whenever it gets round to it, which
// is often after the first tick, and a compositor may never do so: showing
// the window activates it, and the window manager's answer to the same
// showing is no second activation.
TEST_F(ShowMotion, ShowingActivatesBeforeTheFirstTick)
{
    sys->screenPixels = { 1024, 768 };
    show.Show();
    EXPECT_EQ(QPoint(111, 83), show.picBG->pos());
    EXPECT_EQ(1, SSaver1::Program.SatDirection);
    EXPECT_EQ(QColor(255, 222, 49), show.Label1->palette().color(QPalette::WindowText));
    show.Timer1_Timer();
    EXPECT_EQ(335, show.imgSatTop()) << "the first tick moves down";

    // Only the activation that answers the showing is absorbed; after a WindowDeactivate, the next
    // WindowActivate counts as a fresh one.
    SSaver1::Program.SatDirection = -1;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&show, &activate);
    EXPECT_EQ(-1, SSaver1::Program.SatDirection) << "the window manager's activation of the shown window";

    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&show, &deactivate);
    QCoreApplication::sendEvent(&show, &activate);
    EXPECT_EQ(1, SSaver1::Program.SatDirection) << "activated again after another window had been active";
}

TEST_F(ShowMotion, AnEventInsideTheTickMayUnloadTheShow)
{
    // Queued before the tick, the unload runs while Timer1_Timer processes events, so the tick
    // must cope with the show being unloaded under it.
    QTimer::singleShot(0, [] { frmScreensaver::Unload(); });
    show.Timer1_Timer();
    EXPECT_FALSE(frmScreensaver::IsLoaded());
}

TEST_F(ShowMotion, LoadedLayoutBeforeActivation)
{
    EXPECT_EQ(QColor(0xC0, 0xC0, 0), show.Label1->palette().color(QPalette::WindowText));
    EXPECT_EQ(QStringLiteral("We love Tavik"), show.Label1->text());
    EXPECT_EQ(QRect(0, -2, 802, 602), show.picBG->geometry());
    EXPECT_EQ(QRect(662, 22, 135, 243), show.imgSat.Geometry);
    EXPECT_EQ(QRect(560, 566, 231, 25), show.Label1->geometry());
    EXPECT_EQ(19, show.Label1->font().pixelSize());
}

TEST_F(ShowMotion, CaptionsCycleThroughEighteenVersions)
{
    std::vector<QString> seen;
    // Nineteen ticks cover all 18 captions and one more. The 18th is the loaded "We love Tavik",
    // and the 19th starts the cycle over.
    for (int tick = 1; tick <= 19; ++tick) {
        show.Timer2_Timer();
        seen.push_back(show.Label1->text());
    }
    EXPECT_EQ(QStringLiteral("Wij houden van Tavik"), seen[0]);
    EXPECT_EQ(QString::fromUtf8("Me rakastamma Taviktä"), seen[12]);
    EXPECT_EQ(QString::fromUtf8("Vi älkar Tavik"), seen[13]);
    EXPECT_EQ(QString::fromUtf8("Tá grá mór againn do Tavik"), seen[14]);
    EXPECT_EQ(QStringLiteral("Chung Toi Yeu Tavik"), seen[16]);
    EXPECT_EQ(QStringLiteral("We love Tavik"), seen[17]);
    EXPECT_EQ(QStringLiteral("Wij houden van Tavik"), seen[18]);
}

}
