/*
 * Runs core::Main against a fake platform and fake forms to pin down startup. It checks the run
 * mode and window each command line gives, and how option commands are answered in words or
 * refused. It checks how a front end that cannot host refuses the host modes, and which display
 * each command needs. It also checks how the music option and the password setting are read for
 * the show. The global Program, the calls and the forms are reset by hand before each run.
 */
#include "tests/fakes/CoreFixture.h"
#include "tests/fakes/FakeForms.h"

namespace korimbo {

using namespace core;
using namespace fakes;

namespace {

class Startup : public CoreFixture {
protected:
    FakeForms forms;
};

enum class Opened { Nothing, Show, Settings, Preview };

// Exactly one shown form names the mode. A preview shows no form of its own but asks the host
// window's size once, through a single GetClientRect.
Opened opened(const FakePlatform& sys, const FakeForms& forms)
{
    if (forms.shown == std::vector<std::string> { "frmScreensaver" })
        return Opened::Show;
    if (forms.shown == std::vector<std::string> { "frmConfig" })
        return Opened::Settings;
    if (forms.shown.empty() && sys.callsWith("GetClientRect").size() == 1)
        return Opened::Preview;
    return Opened::Nothing;
}

TEST_F(Startup, CommandLineTable)
{
    struct Row {
        const char* command;
        bool anotherShow;
        std::int32_t runMode;
        Opened opened;
    };
    // Run modes are 1 for the show, 2 for settings, 4 for the preview and 0 when nothing starts.
    // Only a slash followed by the letter counts, in either case, with anything allowed after the
    // letter ("/sx", "/c:1234"). An empty command opens settings. A leading space, a dash, a bare
    // slash or an unknown letter starts nothing. Another running show stops only the show itself,
    // not settings or the preview.
    const Row rows[] = {
        { "/s", false, 1, Opened::Show },
        { "/S", false, 1, Opened::Show },
        { "/sx", false, 1, Opened::Show },
        { "/s", true, 0, Opened::Nothing },
        { "/c", false, 2, Opened::Settings },
        { "/C", false, 2, Opened::Settings },
        { "/c:1234", false, 2, Opened::Settings },
        { "/c", true, 2, Opened::Settings },
        { "", false, 2, Opened::Settings },
        { "/p 1234", false, 4, Opened::Preview },
        { "/P 1234", false, 4, Opened::Preview },
        { "/p1234", true, 4, Opened::Preview },
        { "-s", false, 0, Opened::Nothing },
        { "/a", false, 0, Opened::Nothing },
        { "s", false, 0, Opened::Nothing },
        { " /s", false, 0, Opened::Nothing },
        { "/", false, 0, Opened::Nothing },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("command \"") + row.command + (row.anotherShow ? "\" with another show" : "\""));
        forms.UnloadAll();
        // Program is global, so it is reset per row. Host windows 1234 and 234 are both given a
        // size so that the preview rows find a host.
        core::Program = {};
        sys->calls.clear();
        sys->command = row.command;
        sys->anotherShowRunning = row.anotherShow;
        sys->hostWindows[1234] = { 152, 112 };
        sys->hostWindows[234] = { 152, 112 };
        core::Main(forms);
        EXPECT_EQ(row.runMode, core::Program.RunMode);
        EXPECT_EQ(row.opened, opened(*sys, forms));
        // PlayMusic is set only when the show opened; it stays 0 when another show stopped this
        // one.
        EXPECT_EQ(row.opened == Opened::Show ? 1 : 0, core::Program.PlayMusic);
    }
}

// A command in options that asks for the usage, or that cannot be followed,
// is answered in words: no mode starts, no lock or setting is asked for.
TEST_F(Startup, OptionsAreAnsweredInWordsWhenTheyStartNothing)
{
    struct Row {
        const char* command;
        const char* answer;
    };
    // Each command yields exactly one platform call: either the usage or a refusal listing the
    // known options. "-reverse", an option the toolkit itself would take, is refused like any
    // other unknown option.
    const Row rows[] = {
        { "--help", "ShowUsage" },
        { "-help", "ShowUsage" },
        { "--root --help", "ShowUsage" },
        { "--rot", "Refuse(unknown option \"--rot\" (known: --root, --window-id <id>, --no-music, --help))" },
        { "--ROOT", "Refuse(unknown option \"--ROOT\" (known: --root, --window-id <id>, --no-music, --help))" },
        { "--NO-MUSIC --window-id 1234",
            "Refuse(unknown option \"--NO-MUSIC\" (known: --root, --window-id <id>, --no-music, --help))" },
        { "-reverse", "Refuse(unknown option \"-reverse\" (known: --root, --window-id <id>, --no-music, --help))" },
        { "--window-id", "Refuse(--window-id needs a window id, decimal or 0x hexadecimal (got \"\"))" },
        { "--no-music", "Refuse(say where to draw: --root or --window-id <id>)" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        core::Program = {};
        sys->calls.clear();
        sys->command = row.command;
        core::Main(forms);
        EXPECT_EQ(std::vector<std::string> { row.answer }, sys->calls);
        EXPECT_EQ(core::RunModeNone, core::Program.RunMode);
        EXPECT_TRUE(forms.shown.empty());
    }
}

// A front end that cannot show inside a host's window refuses the host's
// modes once, before anything of them starts: no setting or lock is asked
// for, no window is loaded. What is answered in words is answered as ever.
TEST_F(Startup, HostModesAreRefusedWhereTheFrontEndCannotShowInAHostsWindow)
{
    const std::string cannot = "no hosts here";
    struct Row {
        const char* command;
        const char* hostWindow; // the host's variable; null: unset
        std::string answer;
    };
    // hostedRefusal makes the fake forms refuse hosting. Whatever the host's variable holds,
    // garbage or a real id, that refusal is the only call, while usage and unknown options are
    // still answered as in the previous test.
    const Row rows[] = {
        { "--root", nullptr, "Refuse(" + cannot + ")" },
        { "-root --no-music", nullptr, "Refuse(" + cannot + ")" },
        { "--window-id 1234", nullptr, "Refuse(" + cannot + ")" },
        { "--root", "garbage", "Refuse(" + cannot + ")" },
        { "--root", "1234", "Refuse(" + cannot + ")" },
        { "--root --help", nullptr, "ShowUsage" },
        { "--rot", nullptr, "Refuse(unknown option \"--rot\" (known: --root, --window-id <id>, --no-music, --help))" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.command) + (row.hostWindow ? std::string(" with ") + row.hostWindow : ""));
        forms.UnloadAll();
        forms.hostedRefusal = cannot;
        core::Program = {};
        sys->calls.clear();
        sys->environment.clear();
        if (row.hostWindow)
            sys->environment[sys->hostWindowVariable] = row.hostWindow;
        sys->hostWindows[1234] = { 640, 480 };
        sys->command = row.command;
        core::Main(forms);
        EXPECT_EQ(std::vector<std::string> { row.answer }, sys->calls);
        EXPECT_EQ(core::RunModeNone, core::Program.RunMode);
        EXPECT_EQ(0, core::Program.PlayMusic);
        EXPECT_FALSE(forms.hostedLoaded);
        EXPECT_TRUE(forms.shown.empty());
    }

    // After UnloadAll the same fixture opens the hosted form for "--window-id 1234", so the
    // refusals above came from the front end and not from the command.
    forms.UnloadAll();
    sys->calls.clear();
    sys->command = "--window-id 1234";
    core::Main(forms);
    EXPECT_EQ(std::vector<std::string> { "frmHosted" }, forms.shown) << "where the front end can: " << sys->callList();
}

// What the command draws into, which tells the front end the display it
// needs: nothing for an answer in words, a window another program names, the
// screen a host names, a host's preview, or else windows of its own.
TEST(DisplayNeed, FollowsTheCommand)
{
    using enum core::DisplayNeed;
    struct Row {
        const char* command;
        core::DisplayNeed need;
    };
    // Commands that only get usage or a refusal need no display, including a zero id. Any command
    // that is not an option command, even an unknown "/x" or "-s", needs windows of its own, as
    // settings does. A "/p" needs the host's preview even without an id. A named window outweighs
    // --root.
    const Row rows[] = {
        { "/s", OwnWindows },
        { "/c", OwnWindows },
        { "", OwnWindows },
        { "/x", OwnWindows },
        { "-s", OwnWindows },
        { "/p 1234", HostPreview },
        { "/p", HostPreview },
        { "--root", HostScreen },
        { "-root --no-music", HostScreen },
        { "--window-id 1234", NamedWindow },
        { "--root --window-id 1234", NamedWindow },
        { "--window-id", None },
        { "--root --window-id 0", None },
        { "--help", None },
        { "--rot", None },
        { "--no-music", None },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(row.need, core::DisplayNeedOf(row.command));
    }
}

TEST_F(Startup, MusicOptionIsReadForTheShowOnly)
{
    struct Row {
        const char* stored;
        std::int16_t playMusic;
    };
    // The stored text is read as a number, spaces allowed: " 7 " gives 7, and nothing stored gives
    // 1.
    const Row rows[] = { { nullptr, 1 }, { "0", 0 }, { "1", 1 }, { " 7 ", 7 } };
    for (const Row& row : rows) {
        forms.UnloadAll();
        core::Program = {};
        sys->settings.clear();
        if (row.stored)
            sys->settings[FakePlatform::settingKey(core::DialogApplication, "Options", "Music")] = row.stored;
        sys->command = "/s";
        core::Main(forms);
        EXPECT_EQ(row.playMusic, core::Program.PlayMusic) << (row.stored ? row.stored : "no entry");
    }
}

TEST_F(Startup, UnreadableMusicTextEndsThroughTheReportBeforeTheCursorIsHidden)
{
    sys->settings[FakePlatform::settingKey(core::ShowApplication, "Options", "Music")] = "abc";
    sys->command = "/s";
    // RunHandler turns the failed read into ReportUnhandled with the error's number. A cursorCount
    // of 0 shows the pointer was never hidden, so the report can be seen.
    core::RunHandler([this] { core::Main(forms); });
    EXPECT_EQ(std::vector<std::string> { "ReportUnhandled(13)" }, sys->calls);
    EXPECT_EQ(0, core::Program.RunMode);
    EXPECT_EQ(0, sys->cursorCount);
    EXPECT_TRUE(forms.shown.empty());
}

TEST_F(Startup, ShowOnNtReadsNoRegistryAndLocksNothing)
{
    sys->command = "/s";
    core::Main(forms);
    EXPECT_EQ("NT", core::Program.OsFamily);
    EXPECT_EQ(0, core::Program.UsePassword);
    // On NT no registry call is made and screenSaverRunning is never set, so the keys are not
    // locked. A cursorCount of -1 is the hidden pointer.
    EXPECT_TRUE(sys->callsWith("Reg").empty());
    EXPECT_FALSE(sys->screenSaverRunning);
    EXPECT_EQ(-1, sys->cursorCount);
}

TEST_F(Startup, ShowOn95WithPasswordLocksTheKeys)
{
    // Two bytes, "1" and a terminating zero, as a stored registry string holds them.
    play95(std::string("1", 2));
    sys->command = "/s";
    core::Main(forms);
    EXPECT_EQ("95", core::Program.OsFamily);
    EXPECT_EQ(1, core::Program.UsePassword);
    EXPECT_EQ(std::optional<bool>(true), sys->screenSaverRunning);
    EXPECT_EQ(std::vector<std::string> { "frmScreensaver" }, forms.shown);
}

TEST_F(Startup, ShowOn95WithoutPasswordValueFailsWithoutAWindow)
{
    sys->platformId = PlatformId::Windows95Family;
    sys->command = "/s";
    core::Main(forms);
    EXPECT_EQ("MsgBox(The screensaver has failed|Saver)", sys->calls.back());
    EXPECT_TRUE(forms.shown.empty());
    EXPECT_FALSE(sys->screenSaverRunning);
    // The message is ours to see: the pointer comes back before it.
    EXPECT_EQ(0, sys->cursorCount);
    // RunMode stays 1: the show mode was chosen before reading the password failed.
    EXPECT_EQ(1, core::Program.RunMode);
}

TEST_F(Startup, SettingsAndPreviewLeaveTheShowGlobalsAlone)
{
    // Program is reset for each command, so a value left by one command cannot pass the other's
    // checks.
    for (const char* command : { "/c", "/p 1234" }) {
        core::Program = {};
        sys->command = command;
        core::Main(forms);
        EXPECT_EQ(0, core::Program.PlayMusic) << command;
        EXPECT_TRUE(core::Program.OsFamily.empty()) << command;
        EXPECT_EQ(0, core::Program.UsePassword) << command;
    }
}

}

}
