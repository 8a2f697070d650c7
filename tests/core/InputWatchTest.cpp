/*
 * Tests how the running show reacts to input. Pointer moves first arm a watch, and a later move
 * then closes the show. Keys, clicks and a lost foreground ask to close. The close query checks a
 * password only on the 95 family. Input goes to whatever lies under the pointer, and nothing
 * reacts outside the show mode. Every test starts from the fixture's showing state, and
 * view.closes counts close requests.
 */
#include "tests/fakes/ShowFixture.h"

#include <optional>

namespace korimbo {

using namespace fakes;

namespace {

class InputWatch : public ShowFixture {
protected:
    InputWatch() { showing(); }
};

TEST_F(InputWatch, TenMovesArmTheWatchThenAnyOtherXCloses)
{
    // Moves at X 0, 150, ..., 1350: these first ten only arm the watch, so none of them closes.
    for (int move = 0; move < 10; ++move)
        show.Form_MouseMove(static_cast<float>(move * 150));
    EXPECT_EQ(0, view.closes);
    show.Form_MouseMove(1350);
    EXPECT_EQ(0, view.closes) << "the eleventh move at the tenth's X";
    // Once armed, a move to any X other than the stored 1350 closes, from the picture just as from
    // the form.
    show.picBG_MouseMove(1365);
    EXPECT_EQ(1, view.closes);
    EXPECT_EQ(1350.0f, core::Program.LastMouseX) << "a closing move is not stored";
}

TEST_F(InputWatch, KeysAndClicksAskToClose)
{
    show.Form_Click();
    show.Form_DblClick();
    show.Form_KeyDown();
    show.Form_KeyPress();
    EXPECT_EQ(4, view.closes);
    EXPECT_TRUE(sys->calls.empty()) << "the close query decides: " << sys->callList();
}

TEST_F(InputWatch, AnotherProgramTakingTheForegroundAsksToCloseUnlessThePasswordIsAsked)
{
    show.ForegroundLost();
    EXPECT_EQ(1, view.closes);
    EXPECT_TRUE(sys->calls.empty()) << "the close query decides: " << sys->callList();

    as95WithPassword(0);
    // The fake runs this while the password prompt is up, so ForegroundLost arrives during the
    // first close query. It must not count then, but it must count once the query has returned.
    sys->whilePasswordAsked = [this] { show.ForegroundLost(); };
    EXPECT_TRUE(show.Form_QueryUnload());
    EXPECT_EQ(1, view.closes) << "a second close query while the first asks for the password";
    show.ForegroundLost();
    EXPECT_EQ(2, view.closes) << "once the question is answered";
}

TEST_F(InputWatch, TheCloseQueryChecksThePasswordOnlyWhereTheShowMust)
{
    struct Row {
        const char* name;
        const char* family;
        std::int32_t answer;
        bool cancelled;
    };
    const Row rows[] = {
        { "NT: ends without a check", "NT", 0, false },
        { "95, passed", "95", 1, false },
        { "95, not passed", "95", 0, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sys->calls.clear();
        // cursorCount -1 is the hidden pointer and MoveCount 10 an armed watch, so each row starts
        // from a running show.
        sys->cursorCount = -1;
        core::Program.Show.MoveCount = 10;
        if (row.family == std::string("95"))
            as95WithPassword(row.answer);
        else
            core::Program.OsFamily = row.family;
        sys->screenSaverRunning = row.family == std::string("95");

        EXPECT_EQ(row.cancelled, show.Form_QueryUnload());
        const bool checked = sys->called("VerifyScreenSavePwd(count=0)");
        EXPECT_EQ(row.family == std::string("95"), checked) << "with the pointer visible: " << sys->callList();
        EXPECT_EQ(!row.cancelled, sys->called("EndNow"));
        if (row.cancelled) {
            EXPECT_EQ(-1, sys->cursorCount) << "hidden again after the check";
            EXPECT_EQ(0, core::Program.Show.MoveCount) << "the watch arms again";
            EXPECT_EQ(std::optional<bool>(true), sys->screenSaverRunning);
        } else {
            EXPECT_GE(sys->cursorCount, 0) << "the pointer comes back";
            EXPECT_EQ(std::optional<bool>(false), sys->screenSaverRunning) << "the system keys are released";
        }
    }
}

// Input is the window's where it lands on the bare window; the picture takes
// moves but keeps clicks, and the satellite and the caption keep everything.
// The picture box stands at (111, 83) on the 1024x768 screen.
TEST_F(InputWatch, WhatLiesUnderThePointerTakesTheInput)
{
    struct Row {
        const char* where;
        core::Point at;
        bool clicks;
        std::optional<float> moveTwips;
    };
    // Points are screen pixels, and stored moves are X times 15 as the rows write it. The bare
    // window's (50, 40) stores 750. The picture's row expects 9 * 15, an X measured within the
    // picture rather than the screen's 121. std::nullopt marks the parts that keep moves.
    const Row rows[] = {
        { "the bare window", { 50, 40 }, true, 50 * 15 },
        { "the picture", { 121, 300 }, false, 9 * 15 },
        { "the satellite", { 111 + 700, 83 + 100 }, false, std::nullopt },
        { "the caption", { 111 + 600, 83 + 580 }, false, std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        // The show is re-centred and the count reset per row, so each row's three expected closes
        // are its own: a press and release, a double click, and that double click's release.
        show.CentreIn({ 1024 * 15, 768 * 15 });
        view.closes = 0;
        show.PointerPressed(row.at);
        show.PointerReleased();
        EXPECT_EQ(row.clicks ? 1 : 0, view.closes) << "a press there and a release";
        show.PointerDoubleClicked(row.at);
        EXPECT_EQ(row.clicks ? 2 : 0, view.closes) << "a double click there";
        show.PointerReleased();
        EXPECT_EQ(row.clicks ? 3 : 0, view.closes) << "the double click's release";

        // With MoveCount at 0 the watch is not armed, so a move only stores its X and cannot
        // close. The -1 remains where the satellite or the caption keeps the move.
        core::Program.Show.MoveCount = 0;
        core::Program.LastMouseX = -1;
        show.PointerMoved(row.at);
        EXPECT_EQ(row.moveTwips.value_or(-1), core::Program.LastMouseX);
    }
}

TEST_F(InputWatch, APressOnThePictureAndAReleaseOnTheWindowIsNoClick)
{
    show.CentreIn({ 1024 * 15, 768 * 15 });
    show.PointerPressed({ 300, 300 });
    show.PointerMoved({ 20, 20 });
    show.PointerReleased();
    EXPECT_EQ(0, view.closes);
}

// The key down of a character key closes the window; the key press that
// follows it finds the window gone and asks nothing more.
TEST_F(InputWatch, ACharacterAfterTheKeyDownThatClosedIsDropped)
{
    show.CharacterTyped();
    EXPECT_EQ(1, view.closes) << "while the window is there";
    // Returning false lets the close go through, after which the second character finds no window
    // and asks nothing.
    EXPECT_FALSE(show.Form_QueryUnload());
    show.CharacterTyped();
    EXPECT_EQ(1, view.closes) << "after the close went through";
}

TEST_F(InputWatch, NothingHappensOutsideTheShowMode)
{
    // Each mode other than the show gets twenty moves, twice the ten that arm the watch, yet
    // MoveCount must stay 0.
    for (const std::int32_t mode : { core::RunModeConfig, core::RunModePreview, core::RunModeHosted }) {
        core::Program.RunMode = mode;
        for (int move = 0; move < 20; ++move)
            show.Form_MouseMove(static_cast<float>(move));
        show.Form_KeyDown();
        show.Form_Click();
        show.ForegroundLost();
        EXPECT_EQ(0, core::Program.Show.MoveCount) << mode;
        EXPECT_EQ(0, view.closes) << mode;
        EXPECT_FALSE(show.Form_QueryUnload()) << "the close is left to the toolkit";
        EXPECT_FALSE(sys->called("EndNow")) << mode;
    }
}

}

}
