#include "linux/music/DeviceOutput.h"
#include "linux/music/RenderedTune.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace korimbo {

using music::RenderedTune;

namespace {

using namespace std::chrono_literals;

const std::string Renderer = KORIMBO_MUSIC_RENDERER;
const std::string ShowTune = KORIMBO_SHOW_TUNE;
const std::string SoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// One note of 0.3 s: 60 ticks at 100 a quarter and 120 beats a minute.
const QByteArray ShortTune = QByteArray::fromHex("4d546864000000060000000100644d54726b0000000c"
                                                 "00904850"
                                                 "3c804800"
                                                 "00ff2f00");
constexpr double ShortTuneSeconds = 0.3;
// One note held for 120 quarters of 16.7 s each: over half an hour to
// render at the lowest priority, longer than any test waits.
const QByteArray EndlessTune = QByteArray::fromHex("4d546864000000060000000100644d54726b00000014"
                                                   "00ff5103ffffff"
                                                   "00904850"
                                                   "dd60804800"
                                                   "00ff2f00");
constexpr int BlockFrames = 64;

// The renderer runs at the lowest priority: on a machine busy with other
// work it takes its time.
constexpr auto RenderWait = 300s;
constexpr auto Poll = 10ms;

// The rendered tune's frames once rendered, or the failure, read under a
// lock from the renderer's waiting thread.
class Render final {
public:
    Render(const std::string& renderer, const std::string& soundFont, const std::string& tune)
        : m_tune(std::make_unique<RenderedTune>(renderer, soundFont, tune, [this](const std::string& why) {
            const std::scoped_lock lock(m_mutex);
            m_failure = why;
        }))
    {
    }

    // The frames, or -1 once the render has failed; fails the test after
    // RenderWait.
    std::int64_t await()
    {
        const auto deadline = std::chrono::steady_clock::now() + RenderWait;
        while (m_tune->Frames() < 0 && failure().empty()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "waited for the render";
                return -1;
            }
            std::this_thread::sleep_for(Poll);
        }
        return m_tune->Frames();
    }

    std::string failure() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_failure;
    }

    RenderedTune& tune() { return *m_tune; }
    void end() { m_tune.reset(); }

private:
    mutable std::mutex m_mutex;
    std::string m_failure;
    std::unique_ptr<RenderedTune> m_tune;
};

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
    std::size_t frames() const { return left.size(); }
};

// The tune as the show synthesized it while it played, before it was
// rendered ahead: FluidSynth at its default settings and a gain of 0.4, the
// player moved on block by block, the end at the tick of the last event.
Stereo synthesizedLive(const std::string& tune)
{
    struct Watch {
        fluid_player_t* player = nullptr;
        int total = 0;
        bool ended = false;
    };
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, SoundFont.c_str(), 1);
    Watch watch { new_fluid_player(synth) };
    fluid_player_add(watch.player, tune.c_str());
    fluid_player_set_tick_callback(
        watch.player,
        [](void* data, int tick) {
            auto& self = *static_cast<Watch*>(data);
            if (self.total == 0)
                self.total = fluid_player_get_total_ticks(self.player);
            self.ended = self.ended || (self.total > 0 && tick >= self.total);
            return FLUID_OK;
        },
        &watch);
    fluid_player_play(watch.player);
    Stereo out;
    std::array<float, BlockFrames> left {};
    std::array<float, BlockFrames> right {};
    for (;;) {
        fluid_synth_write_float(synth, BlockFrames, left.data(), 0, 1, right.data(), 0, 1);
        if (watch.ended)
            break;
        out.left.insert(out.left.end(), left.begin(), left.end());
        out.right.insert(out.right.end(), right.begin(), right.end());
    }
    delete_fluid_player(watch.player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

// The rendered tune as the device gets it, in samples of -1 to 1.
Stereo readAll(RenderedTune& tune, std::int64_t frames)
{
    constexpr float FullScale = 32768;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * music::Channels);
    tune.Read(0, static_cast<int>(frames), samples.data());
    Stereo out;
    for (std::size_t frame = 0; frame < static_cast<std::size_t>(frames); ++frame) {
        out.left.push_back(samples[frame * music::Channels] / FullScale);
        out.right.push_back(samples[frame * music::Channels + 1] / FullScale);
    }
    return out;
}

float peak(const Stereo& sound)
{
    float highest = 0;
    for (std::size_t i = 0; i < sound.frames(); ++i)
        highest = std::max({ highest, std::fabs(sound.left[i]), std::fabs(sound.right[i]) });
    return highest;
}

double decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

// The loudness of each 10 ms of both channels, in dB of full scale.
std::vector<double> envelope(const Stereo& sound)
{
    constexpr std::size_t Window = music::SampleRate / 100;
    std::vector<double> levels;
    for (std::size_t start = 0; start + Window <= sound.frames(); start += Window) {
        double sum = 0;
        for (std::size_t i = start; i < start + Window; ++i)
            sum += sound.left[i] * sound.left[i] + sound.right[i] * sound.right[i];
        levels.push_back(decibels(std::sqrt(sum / (2 * Window))));
    }
    return levels;
}

class RenderedTuneTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::exists(QString::fromStdString(SoundFont))) << "the renderer needs the default SoundFont";
        ASSERT_EQ(0, access(Renderer.c_str(), X_OK)) << Renderer;
    }

    std::string write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QFile::encodeName(file.fileName()).toStdString();
    }

    QTemporaryDir dir;
};

}

TEST_F(RenderedTuneTest, RendersFromTheStartToTheLastEvent)
{
    Render render(Renderer, SoundFont, write(QStringLiteral("short.mid"), ShortTune));
    const std::int64_t frames = render.await();
    ASSERT_TRUE(render.failure().empty()) << render.failure();
    const auto expected = static_cast<std::int64_t>(ShortTuneSeconds * music::SampleRate);
    // The player moves on a block at a time and rounds its tick to the
    // nearest.
    EXPECT_LE(frames, expected);
    EXPECT_GE(frames, expected - 2 * BlockFrames);
    const Stereo sound = readAll(render.tune(), frames);
    EXPECT_GT(peak(sound), 0.01F) << "the note is silent";
}

// The show's own tune rendered ahead sounds as it did synthesized while it
// played: as long, the same notes at the same moments in each 10 ms, the
// same peak.
TEST_F(RenderedTuneTest, TheShowsTuneRenderedAheadSoundsAsItDidLive)
{
    Render render(Renderer, SoundFont, ShowTune);
    const Stereo live = synthesizedLive(ShowTune);
    const std::int64_t frames = render.await();
    ASSERT_TRUE(render.failure().empty()) << render.failure();
    ASSERT_GT(live.frames(), static_cast<std::size_t>(music::SampleRate)) << "the live synthesis made no tune";
    EXPECT_LE(std::abs(frames - static_cast<std::int64_t>(live.frames())), BlockFrames);
    const Stereo rendered = readAll(render.tune(), frames);
    EXPECT_NEAR(decibels(peak(live)), decibels(peak(rendered)), 1.0);

    constexpr double Audible = -50;
    constexpr double Tolerance = 1.0;
    const std::vector<double> before = envelope(live);
    const std::vector<double> after = envelope(rendered);
    std::size_t compared = 0;
    for (std::size_t window = 0; window < std::min(before.size(), after.size()); ++window) {
        if (before[window] < Audible && after[window] < Audible)
            continue;
        ++compared;
        ASSERT_NEAR(before[window], after[window], Tolerance) << "at " << window * 10 << " ms";
    }
    EXPECT_GT(compared, before.size() / 2) << "most of the tune is too quiet to compare";
}

TEST_F(RenderedTuneTest, AFailedRenderSaysWhy)
{
    struct Row {
        const char* name;
        std::string renderer;
        std::string soundFont;
        std::string tune;
        std::string said;
    };
    const std::string tune = write(QStringLiteral("short.mid"), ShortTune);
    const std::string text = write(QStringLiteral("notes.txt"), "not a tune\n");
    const std::string missing = dir.filePath(QStringLiteral("absent")).toStdString();
    const Row rows[] = {
        { "no renderer", missing, SoundFont, tune, missing },
        { "a SoundFont that is not one", Renderer, tune, tune, "no usable SoundFont at " + tune },
        { "a tune that is not one", Renderer, SoundFont, text, "no MIDI tune at " + text },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Render render(row.renderer, row.soundFont, row.tune);
        EXPECT_EQ(-1, render.await());
        EXPECT_NE(std::string::npos, render.failure().find(row.said)) << render.failure();
    }
}

TEST_F(RenderedTuneTest, GoingAwayEndsARenderStillRunningWithoutAFailure)
{
    Render render(Renderer, SoundFont, write(QStringLiteral("endless.mid"), EndlessTune));
    render.end();
    EXPECT_TRUE(render.failure().empty()) << render.failure();
    // Reaped, so no process is left, not even a zombie.
    const std::string children = [] {
        std::string all;
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile file(QStringLiteral("/proc/self/task/%1/children").arg(task));
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll().trimmed().toStdString();
        }
        return all;
    }();
    EXPECT_EQ("", children) << "children left";
}

}
