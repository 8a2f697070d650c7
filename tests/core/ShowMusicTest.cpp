/*
 * Checks that the show's tune is opened from the application directory and restarted after each
 * end when PlayMusic is 1, and that other values leave the player alone. Each test loads a fresh
 * show through load(), ends the tune by hand on the fake player and compares the player's recorded
 * calls.
 */
#include "core/frmScreensaver.h"
#include "tests/fakes/CoreFixture.h"
#include "tests/fakes/FakeShowView.h"

#include <memory>

namespace korimbo {

using namespace fakes;

namespace {

class ShowMusic : public CoreFixture {
protected:
    // Loads the show as StartSaver does; the fake player's RaiseEnd is the
    // test's clock: the tune ends when the test says so.
    fakes::FakeTunePlayer& load(std::int16_t playMusic)
    {
        // Set before the show is built and loaded, so that Form_Load sees the option.
        core::Program.PlayMusic = playMusic;
        show = std::make_unique<core::frmScreensaver>(view);
        show->Form_Load();
        // The newest player the fake session made; when load runs in a loop it replaces the
        // earlier show, so back() is this load's player.
        return *sys->tunes.back();
    }

    FakeShowView view;
    std::unique_ptr<core::frmScreensaver> show;

    using Calls = std::vector<std::string>;

    // One more turn of the loop after `calls`.
    static void loop(Calls& calls) { calls.insert(calls.end(), { "Open(/opt/korimbo/Korimbo.mid)", "Play" }); }
};

TEST_F(ShowMusic, TheTuneLoopsOnEveryEnd)
{
    fakes::FakeTunePlayer& tune = load(1);
    Calls expected;
    loop(expected);
    EXPECT_EQ(expected, tune.calls);
    for (int round = 0; round < 2; ++round) {
        // Each end is expected to add Close, then one more Open and Play.
        tune.RaiseEnd();
        expected.push_back("Close");
        loop(expected);
    }
    EXPECT_EQ(expected, tune.calls);
}

TEST_F(ShowMusic, WithMusicOffTheTuneIsLeftAlone)
{
    // Only 1 plays the tune: 0, 2 and -1 must each leave the player with no calls, even after an
    // end.
    for (const std::int16_t option : { 0, 2, -1 }) {
        fakes::FakeTunePlayer& tune = load(option);
        tune.RaiseEnd();
        EXPECT_EQ(Calls {}, tune.calls) << option;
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
        EXPECT_EQ(std::string("Open(") + file + ")", load(1).calls.at(0));
    }
}

}

}
