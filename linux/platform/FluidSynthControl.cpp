#include "linux/platform/FluidSynthControl.h"

#include <QByteArray>
#include <QFile>
#include <QMetaObject>
#include <QtDebug>

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace korimbo::qt {

namespace {

using namespace std::chrono_literals;

// PulseAudio (or PipeWire speaking its protocol) shares the device with the
// rest of the desktop; plain ALSA is the fallback.
constexpr std::array DeviceDrivers { "pulseaudio", "alsa" };

// FluidSynth's default gain of 0.2 leaves the calm tune's peaks near
// -15 dBFS, quieter than the rest of the desktop; twice that brings them to
// about -10 dBFS and still leaves headroom.
constexpr double SynthGain = 0.4;

// The silent output renders in the synth's own block size and looks at the
// clock this often; a finer pace would only cost wake-ups.
constexpr int SilentBlockFrames = 64;
constexpr int StereoChannels = 2;
constexpr auto SilentPace = 5ms;
// After a long stall, such as a suspended machine, the silent output skips
// the lost time instead of rendering it in one burst.
constexpr auto SilentMaxCatchUp = 1s;

template <auto Delete>
struct Deleter {
    template <typename T>
    void operator()(T* object) const
    {
        Delete(object);
    }
};

using SettingsPtr = std::unique_ptr<fluid_settings_t, Deleter<delete_fluid_settings>>;
using SynthPtr = std::unique_ptr<fluid_synth_t, Deleter<delete_fluid_synth>>;
using PlayerPtr = std::unique_ptr<fluid_player_t, Deleter<delete_fluid_player>>;
using DriverPtr = std::unique_ptr<fluid_audio_driver_t, Deleter<delete_fluid_audio_driver>>;

void ignoreFluidLog(int, const char*, void*) { }

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) { }

// FluidSynth and ALSA write every hiccup to the console, about ten lines on a
// machine without sound; the control says what matters in one line instead.
void silenceLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, ignoreFluidLog, nullptr);
        snd_lib_error_set_handler(ignoreAlsaError);
    });
}

void warn(const QString& text) { qWarning().noquote() << QStringLiteral("korimbo: music: %1").arg(text); }

// Every control there is, for StopAll; used on the UI thread only. Never
// destroyed: a control may outlive exit()'s destruction of statics.
std::vector<FluidSynthControl*>& liveControls()
{
    static auto* controls = new std::vector<FluidSynthControl*>();
    return *controls;
}

// Stands in for a sound card: renders the synth into a scratch buffer at the
// pace of the clock, which is what moves the MIDI player along.
class SilentOutput final {
public:
    explicit SilentOutput(fluid_synth_t* synth)
        : m_thread([synth](const std::stop_token& stop) { run(synth, stop); })
    {
    }

private:
    static void run(fluid_synth_t* synth, const std::stop_token& stop);

    std::jthread m_thread;
};

void SilentOutput::run(fluid_synth_t* synth, const std::stop_token& stop)
{
    using Seconds = std::chrono::duration<double>;
    double rate = 0;
    fluid_settings_getnum(fluid_synth_get_settings(synth), "synth.sample-rate", &rate);
    const auto maxBehind = static_cast<std::int64_t>(rate * Seconds(SilentMaxCatchUp).count());
    std::array<float, SilentBlockFrames * StereoChannels> scratch {};
    // A stop wakes the pause at once, so closing never waits one out.
    std::mutex mutex;
    std::condition_variable_any pause;
    std::unique_lock lock(mutex);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t rendered = 0;
    while (!stop.stop_requested()) {
        const auto due = static_cast<std::int64_t>(Seconds(std::chrono::steady_clock::now() - start).count() * rate);
        rendered = std::max(rendered, due - maxBehind);
        for (; rendered + SilentBlockFrames <= due; rendered += SilentBlockFrames)
            fluid_synth_write_float(synth, SilentBlockFrames, scratch.data(), 0, StereoChannels, scratch.data(), 1,
                StereoChannels);
        pause.wait_for(lock, stop, SilentPace, [] { return false; });
    }
}

}

// The synthesizer with its SoundFont loaded. Loading takes a while and the
// samples take memory, so a control makes it once and keeps it.
class FluidSynthControl::Engine final {
public:
    // Null, after one line on stderr, when there is no usable SoundFont.
    static std::unique_ptr<Engine> Load(const QString& soundFont);

    fluid_settings_t* settings() const { return m_settings.get(); }
    fluid_synth_t* synth() const { return m_synth.get(); }

private:
    Engine(SettingsPtr settings, SynthPtr synth)
        : m_settings(std::move(settings))
        , m_synth(std::move(synth))
    {
    }

    SettingsPtr m_settings;
    // Declared after the settings it was made from, so it goes first.
    SynthPtr m_synth;
};

std::unique_ptr<FluidSynthControl::Engine> FluidSynthControl::Engine::Load(const QString& soundFont)
{
    SettingsPtr settings(new_fluid_settings());
    if (settings)
        fluid_settings_setnum(settings.get(), "synth.gain", SynthGain);
    SynthPtr synth(settings ? new_fluid_synth(settings.get()) : nullptr);
    if (!synth) {
        warn(QStringLiteral("the synthesizer cannot start"));
        return {};
    }
    // Asking first keeps a file that is no SoundFont away from the other
    // loaders, which complain on the console.
    const QByteArray path = QFile::encodeName(soundFont);
    if (!fluid_is_soundfont(path.constData()) || fluid_synth_sfload(synth.get(), path.constData(), 1) == FLUID_FAILED) {
        warn(QStringLiteral("no usable SoundFont at %1").arg(soundFont));
        return {};
    }
    return std::unique_ptr<Engine>(new Engine(std::move(settings), std::move(synth)));
}

// One opened tune: its MIDI player and the output that renders the synth.
// The output's thread is the only one that runs the player, so the output is
// stopped before anything else goes.
class FluidSynthControl::Playback final {
public:
    // Null, after one line on stderr, when the file is not a MIDI tune.
    static std::unique_ptr<Playback> Open(
        FluidSynthControl& control, const Engine& engine, const QString& file, std::uint64_t number);

    ~Playback()
    {
        m_device.reset();
        m_silent.reset();
    }

    // Starts rendering: a sound device when asked and one opens, else
    // silence. True when the tune will be heard.
    bool startOutput(const Engine& engine, Output output);

    // False when the tune was started already or cannot start.
    bool play();

    std::uint64_t number() const { return m_number; }
    bool ended() const { return m_ended; }

private:
    Playback(FluidSynthControl& control, PlayerPtr player, std::uint64_t number)
        : m_control(control)
        , m_number(number)
        , m_player(std::move(player))
    {
    }

    // Runs on the output's thread at every tick of the tune. FluidSynth's own
    // end of play comes about two seconds after the last event, too late for
    // a seamless loop, so the end is the tick of the last event instead.
    static int onTick(void* data, int tick);

    FluidSynthControl& m_control;
    const std::uint64_t m_number;
    PlayerPtr m_player;
    bool m_started = false;
    // Written by the output's thread only.
    int m_totalTicks = 0;
    std::atomic<bool> m_ended = false;
    DriverPtr m_device;
    std::unique_ptr<SilentOutput> m_silent;
};

std::unique_ptr<FluidSynthControl::Playback> FluidSynthControl::Playback::Open(
    FluidSynthControl& control, const Engine& engine, const QString& file, std::uint64_t number)
{
    const QByteArray path = QFile::encodeName(file);
    if (!fluid_is_midifile(path.constData())) {
        warn(QStringLiteral("no MIDI tune at %1").arg(file));
        return {};
    }
    PlayerPtr player(new_fluid_player(engine.synth()));
    if (!player || fluid_player_add(player.get(), path.constData()) != FLUID_OK) {
        warn(QStringLiteral("the tune %1 cannot be opened").arg(file));
        return {};
    }
    std::unique_ptr<Playback> playback(new Playback(control, std::move(player), number));
    fluid_player_set_tick_callback(playback->m_player.get(), onTick, playback.get());
    return playback;
}

bool FluidSynthControl::Playback::startOutput(const Engine& engine, Output output)
{
    if (output == Output::Device) {
        for (const char* driver : DeviceDrivers) {
            fluid_settings_setstr(engine.settings(), "audio.driver", driver);
            m_device.reset(new_fluid_audio_driver(engine.settings(), engine.synth()));
            if (m_device)
                return true;
        }
    }
    m_silent = std::make_unique<SilentOutput>(engine.synth());
    return false;
}

bool FluidSynthControl::Playback::play()
{
    if (m_started || fluid_player_play(m_player.get()) != FLUID_OK)
        return false;
    m_started = true;
    return true;
}

int FluidSynthControl::Playback::onTick(void* data, int tick)
{
    auto& self = *static_cast<Playback*>(data);
    if (self.m_ended)
        return FLUID_OK;
    // The player reads the file on its first tick; a file it could not read
    // has no ticks and never ends.
    if (self.m_totalTicks == 0)
        self.m_totalTicks = fluid_player_get_total_ticks(self.m_player.get());
    if (self.m_totalTicks > 0 && tick >= self.m_totalTicks) {
        QMetaObject::invokeMethod(
            &self.m_control, [control = &self.m_control, number = self.m_number] { control->tuneEnded(number); },
            Qt::QueuedConnection);
        // Only once the report is queued: whoever sees the end may count on
        // the next pass of the event loop to deliver it.
        self.m_ended = true;
    }
    return FLUID_OK;
}

FluidSynthControl::FluidSynthControl(const QString& soundFont, Output output)
    : m_soundFont(soundFont)
    , m_output(output)
{
    silenceLibraries();
    liveControls().push_back(this);
}

FluidSynthControl::~FluidSynthControl()
{
    std::erase(liveControls(), this);
    m_playback.reset();
}

void FluidSynthControl::StopAll()
{
    for (FluidSynthControl* control : liveControls())
        control->Close();
}

bool FluidSynthControl::endReached() const { return m_playback && m_playback->ended(); }

void FluidSynthControl::Open(const std::string& file)
{
    Close();
    if (!m_engine)
        m_engine = Engine::Load(m_soundFont);
    if (!m_engine)
        return;
    m_playback = Playback::Open(*this, *m_engine, QString::fromStdString(file), ++m_opens);
    if (!m_playback)
        return;
    const bool heard = m_playback->startOutput(*m_engine, m_output);
    if (!heard && m_output == Output::Device && !std::exchange(m_toldNoDevice, true))
        warn(QStringLiteral("no sound device; the tune goes on in silence"));
}

void FluidSynthControl::Play()
{
    if (m_playback && m_playback->play())
        m_reportEnd = true;
}

void FluidSynthControl::Close()
{
    m_playback.reset();
    m_reportEnd = false;
    // Notes still sounding would come out of the next device opened.
    if (m_engine)
        fluid_synth_system_reset(m_engine->synth());
}

void FluidSynthControl::OnEnd(EndHandler handler)
{
    connect(this, &FluidSynthControl::Ended, this, [handler = std::move(handler)] { handler(); });
}

// Runs from the event loop, where the output's thread queued the end: the
// end is never reported inside a call of the player.
void FluidSynthControl::tuneEnded(std::uint64_t openNumber)
{
    if (!m_playback || m_playback->number() != openNumber || !std::exchange(m_reportEnd, false))
        return;
    emit Ended();
}

}
