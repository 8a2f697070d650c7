/*
 * Checks the music control's property writes as recorded by FakeMMControl. Form_Load writes the
 * file name, and only with PlayMusic at 1 does it also open and play the tune. Each successful end
 * then closes the tune and starts it again.
 */
#include "frmScreensaver/frmScreensaver.h"
#include "support/ProgramFixture.h"

namespace {

class ShowMusic : public ProgramFixture {
protected:
    // Loads the show as StartSaver does; the fake control's RaiseDone is
    // the test's clock: the tune ends when the test says so.
    platform::FakeMMControl& load(std::int16_t playMusic)
    {
        SSaver1::Program.PlayMusic = playMusic;
        frmScreensaver::Instance().Form_Load();
        // Each Form_Load adds a control, so the newest is the one just made; hence the UnloadAll
        // before each further load.
        return *sys->controls.back();
    }

    static QStringList loop() { return { QStringLiteral("Open"), QStringLiteral("Notify=1"), QStringLiteral("Play") }; }
};

TEST_F(ShowMusic, TheTuneLoopsOnEverySuccessfulEnd)
{
    platform::FakeMMControl& control = load(1);
    QStringList expected = QStringList { QStringLiteral("FileName=/opt/korimbo/Korimbo.mid") } + loop();
    EXPECT_EQ(expected, control.writes);
    for (int round = 0; round < 2; ++round) {
        control.RaiseDone(platform::MMControl::NotifySuccessful);
        expected += QStringList { QStringLiteral("Close") } + loop();
    }
    EXPECT_EQ(expected, control.writes);
}

TEST_F(ShowMusic, AnyOtherCompletionCodeStopsTheLoop)
{
    platform::FakeMMControl& control = load(1);
    const QStringList started = control.writes;
    // Every code other than NotifySuccessful, negative ones included, leaves the writes unchanged.
    for (const std::int16_t code : { 0, 2, 4, 8, -1 })
        control.RaiseDone(code);
    EXPECT_EQ(started, control.writes);
}

TEST_F(ShowMusic, WithMusicOffOnlyTheFileNameIsWritten)
{
    // Any value other than 1, including 2 and -1, turns the music off.
    for (const std::int16_t option : { 0, 2, -1 }) {
        SSaver1::UnloadAll();
        platform::FakeMMControl& control = load(option);
        control.RaiseDone(platform::MMControl::NotifySuccessful);
        EXPECT_EQ(QStringList { QStringLiteral("FileName=/opt/korimbo/Korimbo.mid") }, control.writes) << option;
    }
}

TEST_F(ShowMusic, TheDirectoryIsJoinedAsItComes)
{
    // No slash is stripped or added, so a root directory gives a double slash.
    const std::pair<const char*, const char*> rows[] = {
        { "/usr/lib/korimbo", "/usr/lib/korimbo/Korimbo.mid" },
        { "/", "//Korimbo.mid" },
        { "/opt/k o r", "/opt/k o r/Korimbo.mid" },
    };
    for (const auto& [directory, file] : rows) {
        SSaver1::UnloadAll();
        sys->appPath = QString::fromUtf8(directory);
        EXPECT_EQ(file, load(0).fileName());
    }
}

}
