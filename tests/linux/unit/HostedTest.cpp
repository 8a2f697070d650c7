/*
 * Tests the hosted run mode, where the show draws inside a window another program owns, against a
 * fake platform (sys) that records every system call as text. Each test sets the command line and
 * the host windows in the fake, runs core::Main inside core::RunHandler, then checks the recorded
 * calls, core::Program and the forms. The view (frmHostedWindow) holds the show
 * (frmScreensaverWindow) directly when its pane is at least as large as the picture, and through a
 * scaled graphics scene when it is smaller. Tests that loop over rows unload the forms and reset
 * core::Program and the recorded calls before each row, so no row sees another row's run.
 */
#include "core/Twips.h"
#include "linux/frmHosted/frmHostedWindow.h"
#include "core/ShowLayout.h"
#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/qt/Conversions.h"
#include "tests/linux/unit/ProgramFixture.h"
#include "tests/linux/unit/Controls.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QPointer>

#include <algorithm>

namespace korimbo {

using namespace core;
using namespace qt;

namespace {

// The command lines name this window in hex; the decimal 48234500 used below is the same value,
// since 0x2e00000 is 48234496 and adding 4 gives 48234500.
constexpr WindowId Host = 0x2e00004;
// The default host size, at which the view's scale is 1; Pane is smaller than the picture, which
// forces the scaled scene.
constexpr QSize Screen { 1024, 768 };
constexpr QSize Pane { 200, 150 };

class Hosted : public ProgramFixture {
protected:
    // The host window must be registered with its size before Main runs, because an id the fake
    // does not know is refused, as the unusable-window rows show.
    void start(const std::string& command, QSize host = Screen)
    {
        sys->command = command;
        sys->hostWindows[Host] = FromQt(host);
        core::RunHandler([this] { core::Main(forms); });
    }

    // True once the fake has recorded any refusal, whatever its message.
    bool refused() const { return !sys->callsWith("Refuse(").empty(); }
};

TEST_F(Hosted, EmbedsTheViewThenStartsTheShowWithoutTouchingPointerOrKeys)
{
    start("--window-id 0x2e00004");

    // Compared as a whole and in order, so any extra call, such as a cursor, key or lock call,
    // fails the test; the position flags are checked as recorded.
    const std::vector<std::string> expected {
        "TakeMusic",
        ("GetClientRect(" + std::to_string(Host) + ")"),
        ("SetParent(" + std::to_string(Host) + ")"),
        "SetWindowPos(0,0,0,1024,768,0x54)",
    };
    EXPECT_EQ(expected, sys->calls) << "no cursor, no system keys, no show lock";
    EXPECT_EQ(core::RunModeHosted, core::Program.RunMode);
    EXPECT_EQ(1, core::Program.PlayMusic) << "the stored option's default";
    EXPECT_EQ(1, core::Program.SatDirection) << "the show starts without an activation";
    // At the screen's size the show draws straight into the view.
    const auto& show = forms.Screensaver();
    EXPECT_EQ(forms.Hosted().viewport(), show.parentWidget());
    EXPECT_TRUE(show.isVisibleTo(&forms.Hosted()));
    ASSERT_EQ(1u, sys->tunes.size());
    EXPECT_EQ(1, std::ranges::count(sys->tunes[0]->calls, "Play"));
}

TEST_F(Hosted, TheMusicFollowsTheStoredOptionTheSwitchAndTheOtherInstances)
{
    struct Row {
        const char* stored; // null: nothing stored
        const char* command;
        bool anotherPlays;
        std::int16_t playMusic;
        bool asks; // whether the instance asks for the tune at all
    };
    // Traced: stored "1" while another instance plays still asks for the tune but ends with
    // PlayMusic 0, while stored "2" keeps 2 and never asks.
    const Row rows[] = {
        { nullptr, "--root", false, 1, true },
        { "0", "--root", false, 0, false },
        { "1", "--root --no-music", false, 0, false },
        { "1", "--root", true, 0, true },
        { "2", "--root", false, 2, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.stored ? row.stored : "-") + " " + row.command);
        // Resetting forms, Program, calls and settings lets each row start as a fresh run.
        forms.UnloadAll();
        core::Program = {};
        sys->calls.clear();
        sys->settings.clear();
        if (row.stored)
            sys->settings[fakes::FakePlatform::settingKey(core::ShowApplication, core::OptionsSection, core::MusicKey)]
                = row.stored;
        sys->anotherPlaysMusic = row.anotherPlays;
        // With the fake's root window set to Host, "--root" resolves to the registered host.
        sys->rootWindow = Host;
        start(row.command);
        EXPECT_EQ(row.playMusic, core::Program.PlayMusic);
        EXPECT_EQ(row.asks, sys->called("TakeMusic"));
        EXPECT_FALSE(refused());
    }
}

TEST_F(Hosted, AStoredOptionThatIsNoNumberIsReportedAsInTheShow)
{
    sys->settings[fakes::FakePlatform::settingKey(core::ShowApplication, core::OptionsSection, core::MusicKey)]
        = "abc";
    start("--window-id 0x2e00004");
    // The stored text that is no number ends the run through the unhandled-error report before any
    // window is shown.
    EXPECT_TRUE(sys->called("ReportUnhandled(13)"));
    EXPECT_FALSE(forms.AnyWindowShown());
}

TEST_F(Hosted, RootMeansTheHostsWindowWhenItNamesOneAndTheScreenOtherwise)
{
    // Case one: the root window itself is the registered host.
    sys->rootWindow = Host;
    start("--root");
    EXPECT_TRUE(sys->called(("SetParent(" + std::to_string(Host) + ")")));

    forms.UnloadAll();
    sys->calls.clear();
    // Case two: the root window is not registered, so only XSCREENSAVER_WINDOW, in hex, can lead
    // to the host; the single-dash "-root" spelling is accepted too.
    sys->rootWindow = 0x2a;
    sys->environment["XSCREENSAVER_WINDOW"] = "0x2e00004";
    start("-root");
    EXPECT_TRUE(sys->called(("SetParent(" + std::to_string(Host) + ")")));

    forms.UnloadAll();
    sys->calls.clear();
    // Case three: the same window id written in decimal.
    sys->environment["XSCREENSAVER_WINDOW"] = "48234500";
    start("--root");
    EXPECT_TRUE(sys->called(("SetParent(" + std::to_string(Host) + ")")));
}

TEST_F(Hosted, AnUnusableWindowIsRefusedWithNothingShown)
{
    struct Row {
        const char* command;
        const char* variable; // XSCREENSAVER_WINDOW; null: unset
        const char* refusal;
    };
    // Each row expects the exact refusal message, including the id or text that could not be used.
    const Row rows[] = {
        { "--window-id 0x1234", nullptr, "Refuse(no window 0x1234 to draw in)" },
        { "--root", nullptr, "Refuse(no window 0x2a to draw in)" },
        { "--root", "0x1234", "Refuse(no window 0x1234 to draw in)" },
        { "--root", "garbage", "Refuse(XSCREENSAVER_WINDOW names no window: \"garbage\")" },
        { "--root --bogus", nullptr, "Refuse(unknown option \"--bogus\" (known: --root, --window-id <id>, --no-music, --help))" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        forms.UnloadAll();
        core::Program = {};
        sys->calls.clear();
        if (row.variable)
            sys->environment["XSCREENSAVER_WINDOW"] = row.variable;
        else
            sys->environment.clear();
        sys->command = row.command;
        core::RunHandler([this] { core::Main(forms); });
        EXPECT_TRUE(sys->called(row.refusal)) << sys->callList();
        EXPECT_FALSE(forms.AnyWindowShown());
        EXPECT_FALSE(sys->called("ShowCursor(0)"));
    }
}

TEST_F(Hosted, AWindowAsLargeAsThePictureShowsItAtItsOwnSizeCentred)
{
    start("--window-id 0x2e00004");
    auto& view = forms.Hosted();
    auto& show = forms.Screensaver();
    EXPECT_EQ(1.0, view.Scale());
    EXPECT_EQ(Screen, show.size());
    // Centred: half of what the screen's width in twips leaves over after the background's width.
    EXPECT_FLOAT_EQ((1024 * core::Twips::PerPixel - core::ShowLayout::BackgroundWidth) / 2, show.logic().picBGLeft());
    EXPECT_FLOAT_EQ((768 * core::Twips::PerPixel - core::ShowLayout::BackgroundHeight) / 2, show.logic().picBGTop());
}

TEST_F(Hosted, ASmallWindowShowsTheWholeSceneScaledDownAndFollowsNewSizes)
{
    start("--window-id 0x2e00004", Pane);
    auto& view = forms.Hosted();
    auto& show = forms.Screensaver();
    const QSize picture(core::Twips::ToPixels(core::ShowLayout::BackgroundWidth),
        core::Twips::ToPixels(core::ShowLayout::BackgroundHeight));
    EXPECT_NE(nullptr, show.graphicsProxyWidget()) << "not drawn through the scene";
    // The smaller of the two ratios is taken, so the whole picture fits the pane on both axes.
    EXPECT_NEAR(std::min(200.0 / picture.width(), 150.0 / picture.height()), view.Scale(), 1e-9);
    EXPECT_EQ(view.Scale(), scene(show).Scale()) << "the scene is laid out in the pane's device pixels";
    // The scene at that scale covers the window, the picture whole inside it.
    EXPECT_GE(show.width() * view.Scale(), Pane.width() - 0.5);
    EXPECT_GE(show.height() * view.Scale(), Pane.height() - 0.5);
    const QRect picturePlace = ToQt(scene(show).Box());
    const QRect pane(QPoint(), Pane);
    EXPECT_TRUE(pane.contains(picturePlace)) << "the picture whole inside the pane";
    EXPECT_LE(std::abs(picturePlace.center().x() - pane.center().x()), 1);
    EXPECT_LE(std::abs(picturePlace.center().y() - pane.center().y()), 1);

    // The host's pane grows past the picture, then shrinks to a strip. The
    // fake places nothing; the real system shows the view in its host.
    view.show();
    // Growing to screen size returns the show to scale 1, drawn directly in the view with no
    // proxy.
    view.resize(Screen);
    EXPECT_EQ(1.0, view.Scale());
    EXPECT_EQ(1.0, scene(show).Scale());
    EXPECT_EQ(Screen, show.size());
    EXPECT_EQ(nullptr, show.graphicsProxyWidget());
    EXPECT_TRUE(show.isVisible());
    // At 100 by 400 the width is the tighter side, so the scale is 100 divided by the picture's
    // width.
    view.resize(100, 400);
    EXPECT_NEAR(100.0 / picture.width(), view.Scale(), 1e-9);
    EXPECT_EQ(view.Scale(), scene(show).Scale());
    EXPECT_NE(nullptr, show.graphicsProxyWidget());
    EXPECT_TRUE(QRect(0, 0, 100, 400).contains(ToQt(scene(show).Box())));

    // Unloaded while the scene holds the show, each window goes once; the
    // next start makes both again, the new show in the new view.
    const QPointer<QGraphicsProxyWidget> inScene = show.graphicsProxyWidget();
    forms.UnloadAll();
    EXPECT_FALSE(forms.IsLoaded<frmScreensaverWindow>());
    EXPECT_FALSE(forms.IsLoaded<frmHostedWindow>());
    EXPECT_TRUE(inScene.isNull());
    // Program is reset so the second start does not inherit the first run's mode or music state.
    core::Program = {};
    start("--window-id 0x2e00004", Pane);
    EXPECT_NE(nullptr, forms.Screensaver().graphicsProxyWidget());
    EXPECT_EQ(forms.Hosted().scene(), forms.Screensaver().graphicsProxyWidget()->scene());
    EXPECT_TRUE(forms.Screensaver().isVisible());
}

TEST_F(Hosted, NeitherInputNorAnActivationTouchesTheShowTheHostOwnsThem)
{
    start("--window-id 0x2e00004", Pane);
    auto& show = forms.Screensaver();
    const core::Rect picture = scene(show).Box();
    // A window activation must not re-centre the picture for the full screen; its box must stay as
    // laid out for the pane.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&show, &activate);
    EXPECT_EQ(picture, scene(show).Box()) << "centred for the screen instead of the pane";
    show.logic().Form_KeyDown();
    show.logic().Form_Click();
    // Twelve moves spread from 0 to 1100 pixels, along with a key press and a click, must neither
    // end the show nor touch the cursor.
    for (int i = 0; i < 12; ++i)
        show.logic().Form_MouseMove(static_cast<float>(i * 100));
    EXPECT_FALSE(sys->called("EndNow"));
    EXPECT_FALSE(sys->callsWith("ShowCursor").size() > 0);
}

TEST_F(Hosted, TheFullScreenShowLeavesTheTuneToTheInstanceThatHasIt)
{
    // In the full-screen show ("/s"), another instance already playing leaves PlayMusic at 0.
    sys->anotherPlaysMusic = true;
    sys->command = "/s";
    core::RunHandler([this] { core::Main(forms); });
    EXPECT_EQ(core::RunModeShow, core::Program.RunMode);
    EXPECT_EQ(0, core::Program.PlayMusic);
}

}

}
