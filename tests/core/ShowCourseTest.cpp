/*
 * Tests the screen saver show's logic through ShowFixture. The fixture provides show, the logic
 * under test, and view, a fake window that records the box, satellite, background, caption colour
 * and paint count. Timer1_Timer moves the satellite 20 twips per tick and changes the background
 * at each turn. Form_Activate or Activated centres the picture and sets the direction to 1, and
 * Timer2_Timer steps the caption. State carried between calls lives in core::Program, such as
 * SatDirection and Show.PictureIndex, so tests set or reset it to start a case.
 */
#include "core/Twips.h"
#include "tests/fakes/ShowFixture.h"

#include <vector>

namespace korimbo {

using namespace fakes;

namespace {

class ShowCourse : public ShowFixture {
protected:
    // Runs ticks until the background changes; returns the ticks it took.
    int ticksToNextTurn()
    {
        const auto before = core::Program.Show.PictureIndex;
        for (int tick = 1; tick < 1000; ++tick) {
            show.Timer1_Timer();
            expectBeamsOnTheSatellite();
            if (core::Program.Show.PictureIndex != before)
                return tick;
        }
        ADD_FAILURE() << "no turn";
        return 0;
    }

    // The two beam lines start 930 and 1095 twips below the satellite's top and must follow it on
    // every tick.
    void expectBeamsOnTheSatellite()
    {
        EXPECT_EQ(show.imgSatTop() + 930, show.Line1().Y1);
        EXPECT_EQ(show.imgSatTop() + 1095, show.Line2().Y1);
    }
};

TEST_F(ShowCourse, FromTheLoadedPlace)
{
    show.Form_Activate();
    struct Turn {
        int tick;
        float top;
        std::int16_t picture;
        std::int16_t direction;
    };
    // From the loaded top of 315 with direction 1, 315 + 20 × 210 = 4515 gives the first turn.
    // Each leg between 4515 and 495 then takes 4020 / 20 = 201 ticks. The picture index runs 1 to
    // 5 and wraps to 0.
    const Turn expected[] = {
        { 210, 4515, 1, -1 }, { 411, 495, 2, 1 }, { 612, 4515, 3, -1 }, { 813, 495, 4, 1 },
        { 1014, 4515, 5, -1 }, { 1215, 495, 0, 1 }, { 1416, 4515, 1, -1 },
    };
    int tick = 0;
    for (const Turn& turn : expected) {
        tick += ticksToNextTurn();
        EXPECT_EQ(turn.tick, tick);
        EXPECT_EQ(turn.top, show.imgSatTop()) << "turn at tick " << tick;
        // The satellite's drawn top is the box top, plus the one-pixel border, plus its twip
        // position in pixels.
        EXPECT_EQ(view.box.top + 1 + core::Twips::ToPixels(turn.top), view.satellite.top);
        EXPECT_EQ(turn.picture, core::Program.Show.PictureIndex);
        EXPECT_EQ(turn.picture, view.background);
        EXPECT_EQ(turn.direction, core::Program.SatDirection);
    }
    // The activation's paints, then one per tick.
    EXPECT_EQ(2 + tick, view.paints) << "one repaint per tick";
    // The scene's beams must match the logic's lines after the last tick.
    EXPECT_EQ(show.Line1().Y1, show.Scene().Beam(0).Y1);
    EXPECT_EQ(show.Line2().Y1, show.Scene().Beam(1).Y1);
}

TEST_F(ShowCourse, TickBeforeTheFirstActivationMovesUpAndTurnsAtOnce)
{
    // Without an activation, the first tick moves up 20 twips from 315 to 295 and turns at once to
    // direction 1 and picture 1. The beams follow: 295 + 930 = 1225 and 295 + 1095 = 1390.
    show.Timer1_Timer();
    EXPECT_EQ(295, show.imgSatTop());
    EXPECT_EQ(1, core::Program.SatDirection);
    EXPECT_EQ(1, core::Program.Show.PictureIndex);
    EXPECT_EQ(1225, show.Line1().Y1);
    EXPECT_EQ(1390, show.Line2().Y1);
}

TEST_F(ShowCourse, ActivationMidLegTurnsDownWithoutANewBackground)
{
    // After the first turn at 4515 the direction is -1, and 100 ticks bring the top to 2515.
    // Reactivating sets direction 1, so the next tick gives 2535 and reaching past 4500 takes
    // (4515 - 2535) / 20 = 99 ticks.
    show.Form_Activate();
    ticksToNextTurn();
    for (int tick = 0; tick < 100; ++tick)
        show.Timer1_Timer();
    ASSERT_EQ(-1, core::Program.SatDirection);
    const float top = show.imgSatTop();
    show.Form_Activate();
    show.Timer1_Timer();
    EXPECT_EQ(top + 20, show.imgSatTop());
    EXPECT_EQ(1, core::Program.Show.PictureIndex);
    EXPECT_EQ(99, ticksToNextTurn()) << "the next change comes past 4500";
    EXPECT_EQ(2, core::Program.Show.PictureIndex);
}

TEST_F(ShowCourse, ActivationRightAfterABottomTurnTurnsAgain)
{
    // A reactivation right after the turn at 4515 sets direction 1, so one tick reaches 4535 and
    // turns again, bringing picture 2. The way back up to 495 then takes 4040 / 20 = 202 ticks.
    show.Form_Activate();
    ticksToNextTurn();
    show.Form_Activate();
    show.Timer1_Timer();
    EXPECT_EQ(4535, show.imgSatTop());
    EXPECT_EQ(2, core::Program.Show.PictureIndex);
    EXPECT_EQ(-1, core::Program.SatDirection);
    EXPECT_EQ(202, ticksToNextTurn());
    EXPECT_EQ(495, show.imgSatTop());
}

TEST_F(ShowCourse, ActivationCentresThePictureOnTheScreen)
{
    struct Row {
        core::Size screen;
        float left;
        float top;
    };
    // The picture is centred in twips at 15 per pixel, so a 1024 by 768 screen gives left 1665 and
    // top 1245. One pixel more each way moves it by half a pixel, 7.5 twips. Smaller screens push
    // the position negative.
    const Row rows[] = {
        { { 1024, 768 }, 1665, 1245 },
        { { 800, 600 }, -15, -15 },
        { { 640, 480 }, -1215, -915 },
        { { 1025, 769 }, 1672.5f, 1252.5f },
    };
    for (const Row& row : rows) {
        sys->screenPixels = row.screen;
        // Direction and caption colour are cleared so that each row shows activation itself
        // setting them.
        core::Program.SatDirection = -1;
        view.captionColour.reset();
        show.Form_Activate();
        EXPECT_EQ(row.left, show.picBGLeft());
        EXPECT_EQ(row.top, show.picBGTop());
        EXPECT_EQ(core::Twips::ToPixels(row.left), view.box.left);
        EXPECT_EQ(core::Twips::ToPixels(row.top), view.box.top);
        EXPECT_EQ(1, core::Program.SatDirection);
        EXPECT_EQ((core::Rgb { 255, 222, 49 }), view.captionColour);
    }
}

// The show activates its window itself as it comes up; the system's own
// activation of that same showing is not a second one, a later one is.
TEST_F(ShowCourse, OneActivationPerTimeTheWindowBecomesActive)
{
    // The first Activated sets direction 1. A repeated Activated with no Deactivated between them
    // is ignored.
    show.Activated();
    EXPECT_EQ(1, core::Program.SatDirection);
    core::Program.SatDirection = -1;
    show.Activated();
    EXPECT_EQ(-1, core::Program.SatDirection) << "activated again while active";
    show.Deactivated();
    show.Activated();
    EXPECT_EQ(1, core::Program.SatDirection) << "not activated after a deactivation";
}

// Every activation of the window reaches the show, which decides: the full
// screen show centres the picture and starts moving on the first; inside a
// host's window, where the show started without one, none runs.
TEST_F(ShowCourse, ActivationRunsInTheShowButNotInsideAHostsWindow)
{
    struct Row {
        const char* mode;
        std::int32_t runMode;
        bool runs;
    };
    const Row rows[] = {
        { "show", core::RunModeShow, true },
        { "inside a host's window", core::RunModeHosted, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        // Program is reset, and a fresh view and logic are built for each mode, so the fixture's
        // show plays no part. RunModeHosted leaves direction 0, no caption colour and left 0.
        core::Program = {};
        core::Program.RunMode = row.runMode;
        FakeShowView window;
        core::frmScreensaver logic { window };
        logic.Activated();
        EXPECT_EQ(row.runs ? 1 : 0, core::Program.SatDirection);
        EXPECT_EQ(row.runs, window.captionColour.has_value());
        EXPECT_EQ(row.runs ? 1665.0f : 0.0f, logic.picBGLeft()) << "centred on the 1024x768 screen";
        core::Program.SatDirection = -1;
        logic.Activated();
        EXPECT_EQ(-1, core::Program.SatDirection) << "a second activation while active";
    }
}

// Events run inside the tick; when one of them unloads the window, the tick
// stops there.
TEST_F(ShowCourse, ATickWhoseEventsUnloadTheWindowMovesNothing)
{
    // A pendingEvents that returns false stands for an event that unloaded the window. The tick
    // then leaves the top at its loaded 315 and paints nothing.
    view.pendingEvents = [] { return false; };
    show.Timer1_Timer();
    EXPECT_EQ(315, show.imgSatTop());
    EXPECT_EQ(0, view.paints);
}

TEST_F(ShowCourse, CaptionsCycleThroughEighteenVersions)
{
    std::vector<std::string> seen;
    // The nineteenth caption equals the first, which shows that the cycle has eighteen versions.
    for (int tick = 1; tick <= 19; ++tick) {
        show.Timer2_Timer();
        seen.push_back(view.caption);
    }
    EXPECT_EQ("Wij houden van Tavik", seen[0]);
    EXPECT_EQ("Me rakastamma Taviktä", seen[12]);
    EXPECT_EQ("Vi älkar Tavik", seen[13]);
    EXPECT_EQ("Tá grá mór againn do Tavik", seen[14]);
    EXPECT_EQ("Chung Toi Yeu Tavik", seen[16]);
    EXPECT_EQ("We love Tavik", seen[17]);
    EXPECT_EQ("Wij houden van Tavik", seen[18]);
}

}

}
