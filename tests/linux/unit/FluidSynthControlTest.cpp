#include "linux/platform/FluidSynthControl.h"
#include "tests/linux/unit/ScopedVariable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace korimbo {

using qt::FluidSynthControl;
using core::TunePlayer;

namespace {

// One note lasting 60 ticks at 100 ticks a quarter and the default 120 beats
// a minute: 0.3 s of tune, its end-of-track on the note's release.
const QByteArray ShortTune = QByteArray::fromHex("4d546864"
                                                 "00000006"
                                                 "0000" // format 0
                                                 "0001" // one track
                                                 "0064" // 100 ticks a quarter
                                                 "4d54726b"
                                                 "0000000c"
                                                 "00904850" // note on
                                                 "3c804800" // note off, 60 ticks on
                                                 "00ff2f00"); // end of track

// The same note held for 12000 ticks: a minute of tune, which no stall of a
// loaded machine outlasts, for what must happen while a tune plays.
const QByteArray LongTune = QByteArray::fromHex("4d546864"
                                                "00000006"
                                                "0000"
                                                "0001"
                                                "0064"
                                                "4d54726b"
                                                "0000000d"
                                                "00904850"
                                                "dd60804800" // note off, 12000 ticks on
                                                "00ff2f00");

// 1.25 s of tune whose tempo changes half-way: a quarter note at 240 beats a
// minute (0.25 s), then a quarter's rest at 60 (1 s). Read at the default
// tempo throughout it would last 1 s.
const QByteArray TimedTune = QByteArray::fromHex("4d546864"
                                                 "00000006"
                                                 "0000"
                                                 "0001"
                                                 "01e0" // 480 ticks a quarter
                                                 "4d54726b"
                                                 "0000001c"
                                                 "00ff510303d090" // 250000 us a quarter
                                                 "00904850"
                                                 "8360804800" // note off, 480 ticks on
                                                 "00ff51030f4240" // 1000000 us a quarter
                                                 "8360ff2f00"); // end of track, 480 ticks on
constexpr auto TimedTuneLength = std::chrono::milliseconds(1250);

// The music module and its renderer, beside the program in the build tree.
const QString MusicFolder = QStringLiteral(KORIMBO_MUSIC_FOLDER);

// Generous, for a loaded machine: the short tune itself lasts 0.3 s.
constexpr int EndWaitMs = 20000;
// Time for a report that should not come to show itself, once everything
// that could send one has happened.
constexpr int QuietWaitMs = 800;
// Long enough for the long tune to have started playing.
constexpr int MidTuneMs = 100;

// A sound device where the machine may have none: a PulseAudio server of
// the test's own whose one sink plays in real time into nothing, reached
// through PULSE_SERVER while it lives.
class NullSink final {
public:
    explicit NullSink(const QString& folder)
        : m_socket(folder + QStringLiteral("/native"))
        , m_server("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_socket))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
        environment.remove(QStringLiteral("PULSE_SERVER"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStandardPaths::findExecutable(QStringLiteral("pulseaudio")),
            { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
                QStringLiteral("--load=module-null-sink"),
                QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=%1").arg(m_socket) });
    }

    ~NullSink()
    {
        m_process.terminate();
        m_process.waitForFinished(EndWaitMs);
    }

    // Whether the server listens, once it does or has ended.
    bool ready() const
    {
        return QTest::qWaitFor([this] { return QFile::exists(m_socket) || m_process.state() == QProcess::NotRunning; },
                   EndWaitMs)
            && QFile::exists(m_socket);
    }

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(); }

private:
    const QString m_socket;
    const ScopedVariable m_server;
    QProcess m_process;
};

// Collects what the control writes through Qt's message handler, to check
// that each fault costs at most one line.
class WarningLog final {
public:
    WarningLog() { previous = qInstallMessageHandler(record); }
    ~WarningLog() { qInstallMessageHandler(previous); }

    static inline QStringList lines;

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; }

    QtMessageHandler previous = nullptr;
};

class FluidSynthControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::exists(QString::fromUtf8(FluidSynthControl::DefaultSoundFont)))
            << "the tests play through the default General MIDI SoundFont (timgm6mb-soundfont)";
        tune = write(QStringLiteral("tune.mid"), ShortTune);
        longTune = write(QStringLiteral("long.mid"), LongTune);
        timedTune = write(QStringLiteral("timed.mid"), TimedTune);
        WarningLog::lines.clear();
    }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // What the show does to start its music.
    static void start(TunePlayer& control, const QString& file)
    {
        control.Open(file.toStdString());
        control.Play();
    }

    // Blocks, handling no event, until the tune has played to its end: its
    // report then waits in the event queue.
    static void awaitEndWithoutEvents(const FluidSynthControl& control)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(EndWaitMs);
        while (!control.endReached()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waited for the tune's end";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static std::unique_ptr<FluidSynthControl> silentControl(
        const QString& soundFont = QString::fromUtf8(FluidSynthControl::DefaultSoundFont))
    {
        return std::make_unique<FluidSynthControl>(soundFont, FluidSynthControl::Output::Silent);
    }

    QTemporaryDir dir;
    QString tune;
    QString longTune;
    QString timedTune;
    WarningLog log;
};

TEST_F(FluidSynthControlTest, ReportsTheEndOfTheTuneOnce)
{
    // Nothing is reported for the commands themselves: a minute-long tune has
    // not ended when the events they may have queued are handled.
    auto playing = silentControl();
    QSignalSpy early(playing.get(), &FluidSynthControl::Ended);
    start(*playing, longTune);
    QCoreApplication::processEvents();
    ASSERT_FALSE(playing->endReached()) << "the minute-long tune has ended";
    EXPECT_EQ(0, early.count()) << "reported before the tune had played";

    auto control = silentControl();
    QSignalSpy done(control.get(), &FluidSynthControl::Ended);
    start(*control, tune);
    ASSERT_TRUE(done.wait(EndWaitMs));
    QTest::qWait(QuietWaitMs);
    EXPECT_EQ(1, done.count());
    EXPECT_TRUE(WarningLog::lines.isEmpty()) << WarningLog::lines.join(u'\n').toStdString();
}

TEST_F(FluidSynthControlTest, LoopsWhenEachEndClosesAndReopensAsTheShowDoes)
{
    constexpr int Loops = 3;
    auto control = silentControl();
    QSignalSpy done(control.get(), &FluidSynthControl::Ended);
    control->OnEnd([this, &control] {
        control->Close();
        start(*control, tune);
    });
    start(*control, tune);
    while (done.count() < Loops)
        ASSERT_TRUE(done.wait(EndWaitMs)) << "after " << done.count() << " ends";
}

TEST_F(FluidSynthControlTest, AnEndStillQueuedWhenTheTuneIsReopenedIsNotReported)
{
    auto control = silentControl();
    QSignalSpy done(control.get(), &FluidSynthControl::Ended);
    start(*control, tune);
    awaitEndWithoutEvents(*control);
    control->Close();
    start(*control, tune);
    QCoreApplication::processEvents();
    EXPECT_EQ(0, done.count()) << "the closed tune's end was reported for the new one";
    ASSERT_TRUE(done.wait(EndWaitMs));
    EXPECT_EQ(1, done.count());
}

// Only a tune that Play started reports its end. A tune played meanwhile on
// another control, to its end, bounds the wait for a report that must not
// come.
TEST_F(FluidSynthControlTest, OnlyATuneThatPlaysReportsItsEnd)
{
    struct Row {
        const char* name;
        std::function<void(FluidSynthControl&, const std::string&)> calls;
    };
    const Row rows[] = {
        { "opened, never played", [](FluidSynthControl& control, const std::string& file) { control.Open(file); } },
        { "played with nothing open", [](FluidSynthControl& control, const std::string&) { control.Play(); } },
        { "opened, closed, then played",
            [](FluidSynthControl& control, const std::string& file) {
                control.Open(file);
                control.Close();
                control.Play();
            } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = silentControl();
        QSignalSpy done(control.get(), &FluidSynthControl::Ended);
        row.calls(*control, tune.toStdString());
        auto bound = silentControl();
        QSignalSpy boundDone(bound.get(), &FluidSynthControl::Ended);
        start(*bound, tune);
        ASSERT_TRUE(boundDone.wait(EndWaitMs));
        QCoreApplication::processEvents();
        EXPECT_EQ(0, done.count());
        EXPECT_FALSE(control->endReached());
    }
}

TEST_F(FluidSynthControlTest, FaultsGiveSilenceAndAtMostOneLine)
{
    struct Row {
        const char* name;
        QString soundFont;
        QString file;
    };
    const QString soundFont = QString::fromUtf8(FluidSynthControl::DefaultSoundFont);
    const Row rows[] = {
        { "missing SoundFont", dir.filePath(QStringLiteral("absent.sf2")), tune },
        { "SoundFont that is not one", tune, tune },
        { "missing tune", soundFont, dir.filePath(QStringLiteral("absent.mid")) },
        { "no file name", soundFont, QString() },
        { "text file", soundFont, write(QStringLiteral("notes.txt"), "not a tune\n") },
        { "MIDI header and nothing else", soundFont, write(QStringLiteral("cut.mid"), ShortTune.left(14)) },
        { "MIDI header then garbage", soundFont,
            write(QStringLiteral("garbage.mid"), ShortTune.left(14) + QByteArray(64, '\x7f')) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WarningLog::lines.clear();
        auto control = silentControl(row.soundFont);
        QSignalSpy done(control.get(), &FluidSynthControl::Ended);
        start(*control, row.file);
        QTest::qWait(QuietWaitMs);
        EXPECT_EQ(0, done.count());
        EXPECT_LE(WarningLog::lines.size(), 1) << WarningLog::lines.join(u'\n').toStdString();
        control->Close();
    }
}

TEST_F(FluidSynthControlTest, CloseDuringPlayStopsTheTuneAndItsReport)
{
    auto control = silentControl();
    QSignalSpy done(control.get(), &FluidSynthControl::Ended);
    start(*control, longTune);
    QTest::qWait(MidTuneMs);
    ASSERT_FALSE(control->endReached()) << "the minute-long tune has ended";
    control->Close();
    QTest::qWait(QuietWaitMs);
    EXPECT_EQ(0, done.count());
    control->Play();
    QTest::qWait(QuietWaitMs);
    EXPECT_EQ(0, done.count()) << "a closed control played";
    control.reset();
}

TEST_F(FluidSynthControlTest, DestructionDuringPlayIsSafe)
{
    struct Row {
        const char* name;
        const QString& tune;
        // Whether the tune's end is awaited, without handling events; else
        // the control goes while the tune plays.
        bool atTheEnd;
    };
    const Row rows[] = {
        { "in mid-tune", longTune, false },
        { "with the end waiting in the event queue", tune, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int reports = 0;
        QObject receiver;
        auto control = silentControl();
        QObject::connect(control.get(), &FluidSynthControl::Ended, &receiver, [&reports] { ++reports; });
        start(*control, row.tune);
        if (row.atTheEnd) {
            awaitEndWithoutEvents(*control);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(MidTuneMs));
            ASSERT_FALSE(control->endReached()) << "the minute-long tune has ended";
        }
        control.reset();
        QTest::qWait(QuietWaitMs);
        EXPECT_EQ(0, reports);
    }
}

TEST_F(FluidSynthControlTest, TheControlMayGoInsideItsEndHandler)
{
    auto control = silentControl();
    bool ended = false;
    control->OnEnd([&] {
        ended = true;
        control.reset();
    });
    start(*control, tune);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, EndWaitMs));
    EXPECT_EQ(nullptr, control);
    QCoreApplication::processEvents();
}

TEST_F(FluidSynthControlTest, StopAllSilencesEveryControl)
{
    auto first = silentControl();
    auto second = silentControl();
    QSignalSpy firstDone(first.get(), &FluidSynthControl::Ended);
    QSignalSpy secondDone(second.get(), &FluidSynthControl::Ended);
    for (FluidSynthControl* control : { first.get(), second.get() })
        start(*control, longTune);
    QTest::qWait(MidTuneMs);
    FluidSynthControl::StopAll();
    QTest::qWait(QuietWaitMs);
    EXPECT_EQ(0, firstDone.count());
    EXPECT_EQ(0, secondDone.count());
}

// Without a sound device the end still comes when the tune would have been
// heard, and nothing is synthesized or played out meanwhile: with silence
// asked for, and with no device to be had (a PulseAudio server that is not
// there, an ALSA without a default device).
TEST_F(FluidSynthControlTest, WithoutASoundDeviceTheEndComesOnTimeAndNothingIsPlayedOut)
{
    const QString noAlsa = write(QStringLiteral("asound.conf"), "# no devices\n");
    const ScopedVariable noPulse("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(dir.filePath(QStringLiteral("none"))));
    const ScopedVariable noDevices("ALSA_CONFIG_PATH", QFile::encodeName(noAlsa));
    struct Row {
        const char* name;
        FluidSynthControl::Output output;
    };
    const Row rows[] = {
        { "silence asked for", FluidSynthControl::Output::Silent },
        { "no device to be had", FluidSynthControl::Output::Device },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FluidSynthControl control(QString::fromUtf8(FluidSynthControl::DefaultSoundFont), row.output, MusicFolder);
        QSignalSpy done(&control, &FluidSynthControl::Ended);
        QElapsedTimer clock;
        clock.start();
        start(control, timedTune);
        ASSERT_TRUE(done.wait(EndWaitMs));
        EXPECT_GE(clock.elapsed(), TimedTuneLength.count()) << "the end came before the tune's time";
        EXPECT_EQ(0, control.framesFed());
        EXPECT_EQ(0, control.rendersStarted());
    }
}

// On a sound device every pass of the loop plays from the one render, and
// the device is handed the whole tune each time.
TEST_F(FluidSynthControlTest, OnASoundDeviceEveryPassPlaysFromOneRender)
{
    if (!NullSink::available())
        GTEST_SKIP() << "no pulseaudio here for a sound device (Debian's pulseaudio package)";
    const NullSink sink(dir.path());
    ASSERT_TRUE(sink.ready()) << "the PulseAudio server did not start";
    constexpr int Passes = 3;
    constexpr double ShortTuneFrames = 0.3 * 44100;
    FluidSynthControl control(QString::fromUtf8(FluidSynthControl::DefaultSoundFont),
        FluidSynthControl::Output::Device, MusicFolder);
    QSignalSpy done(&control, &FluidSynthControl::Ended);
    control.OnEnd([this, &control] {
        control.Close();
        start(control, tune);
    });
    start(control, tune);
    while (done.count() < Passes)
        ASSERT_TRUE(done.wait(EndWaitMs)) << "after " << done.count() << " ends";
    EXPECT_EQ(1, control.rendersStarted());
    // Each pass ends a block or two early, where the player's tick reaches
    // the end.
    EXPECT_GT(control.framesFed(), Passes * (ShortTuneFrames - 2 * 64));
    EXPECT_TRUE(WarningLog::lines.isEmpty()) << WarningLog::lines.join(u'\n').toStdString();
}

// With a sound device the note is heard; without one, as on a build machine,
// the tune goes on in silence. Either way its end is reported.
TEST_F(FluidSynthControlTest, DeviceOutputReportsTheEndWithOrWithoutADevice)
{
    FluidSynthControl control(QString::fromUtf8(FluidSynthControl::DefaultSoundFont),
        FluidSynthControl::Output::Device, MusicFolder);
    QSignalSpy done(&control, &FluidSynthControl::Ended);
    start(control, tune);
    ASSERT_TRUE(done.wait(EndWaitMs));
    EXPECT_LE(WarningLog::lines.size(), 1) << WarningLog::lines.join(u'\n').toStdString();
}

}

}
