#include "core/frmScreensaver.h"
#include "tests/fakes/CoreFixture.h"
#include "tests/fakes/FakeShowView.h"

#include <memory>

namespace {

class ShowMusic : public CoreFixture {
protected:
    // Loads the show as StartSaver does; the fake control's RaiseDone is
    // the test's clock: the tune ends when the test says so.
    platform::FakeMMControl& load(std::int16_t playMusic)
    {
        SSaver1::Program.PlayMusic = playMusic;
        show = std::make_unique<core::frmScreensaver>(view);
        show->Form_Load();
        return *sys->controls.back();
    }

    FakeShowView view;
    std::unique_ptr<core::frmScreensaver> show;

    using Writes = std::vector<std::string>;

    // One more turn of the loop after `writes`.
    static void loop(Writes& writes) { writes.insert(writes.end(), { "Open", "Notify=1", "Play" }); }
};

TEST_F(ShowMusic, TheTuneLoopsOnEverySuccessfulEnd)
{
    platform::FakeMMControl& control = load(1);
    Writes expected { "FileName=/opt/korimbo/Korimbo.mid" };
    loop(expected);
    EXPECT_EQ(expected, control.writes);
    for (int round = 0; round < 2; ++round) {
        control.RaiseDone(platform::MMControl::NotifySuccessful);
        expected.push_back("Close");
        loop(expected);
    }
    EXPECT_EQ(expected, control.writes);
}

TEST_F(ShowMusic, AnyOtherCompletionCodeStopsTheLoop)
{
    platform::FakeMMControl& control = load(1);
    const Writes started = control.writes;
    for (const std::int16_t code : { 0, 2, 4, 8, -1 })
        control.RaiseDone(code);
    EXPECT_EQ(started, control.writes);
}

TEST_F(ShowMusic, WithMusicOffOnlyTheFileNameIsWritten)
{
    for (const std::int16_t option : { 0, 2, -1 }) {
        platform::FakeMMControl& control = load(option);
        control.RaiseDone(platform::MMControl::NotifySuccessful);
        EXPECT_EQ(std::vector<std::string> { "FileName=/opt/korimbo/Korimbo.mid" }, control.writes) << option;
    }
}

TEST_F(ShowMusic, TheDirectoryIsJoinedAsItComes)
{
    const std::pair<const char*, const char*> rows[] = {
        { "/usr/lib/korimbo", "/usr/lib/korimbo/Korimbo.mid" },
        { "/", "//Korimbo.mid" },
        { "/opt/k o r", "/opt/k o r/Korimbo.mid" },
    };
    for (const auto& [directory, file] : rows) {
        sys->appPath = directory;
        EXPECT_EQ(file, load(0).fileName());
    }
}

}
