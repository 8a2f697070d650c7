// The music module: a FluidSynth audio driver on the first sound device that
// opens, fed from the rendered tune through a callback of ours.

#include "linux/music/DeviceOutput.h"
#include "linux/music/RenderedTune.h"
#include "linux/music/TuneFeed.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <utility>

namespace korimbo::music {

namespace {

using namespace std::chrono_literals;

// PulseAudio (or PipeWire speaking its protocol) shares the device with the
// rest of the desktop; plain ALSA is the fallback.
constexpr std::array DeviceDrivers { "pulseaudio", "alsa" };

// The device asks for a block of this many frames (23 ms) at a time and
// holds this many blocks: few wake-ups, since a rendered tune needs no quick
// answer to anything, and room for the feed's wait for the next pass.
constexpr int PeriodFrames = 1024;
constexpr int Periods = 4;
// Well within the three blocks the device still holds when the feed waits.
constexpr auto NextPassHold = 20ms;

template <auto Delete>
struct Deleter {
    template <typename T>
    void operator()(T* object) const
    {
        Delete(object);
    }
};

using SettingsPtr = std::unique_ptr<fluid_settings_t, Deleter<delete_fluid_settings>>;
using DriverPtr = std::unique_ptr<fluid_audio_driver_t, Deleter<delete_fluid_audio_driver>>;

void ignoreFluidLog(int, const char*, void*) { }

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) { }

// FluidSynth and ALSA write every hiccup to the console, about ten lines on a
// machine without sound; the program says what matters in one line instead.
void silenceLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, ignoreFluidLog, nullptr);
        snd_lib_error_set_handler(ignoreAlsaError);
    });
}

class FluidSynthOutput final : public DeviceOutput {
public:
    explicit FluidSynthOutput(const DeviceRequest& request)
        : m_request(request)
        , m_feed(request.ended, NextPassHold)
    {
    }

    // The device is released before the feed and the tune it reads go.
    ~FluidSynthOutput() override
    {
        m_feed.Release();
        m_driver.reset();
    }

    // False when no sound device opens.
    bool open()
    {
        m_settings.reset(new_fluid_settings());
        if (!m_settings)
            return false;
        fluid_settings_setnum(m_settings.get(), "synth.sample-rate", SampleRate);
        fluid_settings_setint(m_settings.get(), "audio.period-size", PeriodFrames);
        fluid_settings_setint(m_settings.get(), "audio.periods", Periods);
        for (const char* driver : DeviceDrivers) {
            fluid_settings_setstr(m_settings.get(), "audio.driver", driver);
            m_driver.reset(new_fluid_audio_driver2(m_settings.get(), fill, this));
            if (m_driver)
                return true;
        }
        return false;
    }

    void Render(const std::string& tune) override
    {
        if (m_tune && m_tune->tune() == tune)
            return;
        m_feed.SetTune(nullptr);
        m_tune = std::make_shared<RenderedTune>(m_request.renderer, m_request.soundFont, tune, m_request.renderFailed);
        ++m_renders;
        m_feed.SetTune(m_tune);
    }

    void Play(std::uint64_t pass) override { m_feed.Play(pass); }
    void Stop() override { m_feed.Stop(); }
    std::int64_t FramesFed() const override { return m_feed.FramesFed(); }
    std::int64_t FramesBetweenPasses() const override { return m_feed.FramesBetweenPasses(); }
    int RendersStarted() const override { return m_renders; }

private:
    // The driver's thread, once a block.
    static int fill(void* data, int frames, int, float*[], int outputs, float* out[])
    {
        float* left = out[0];
        float* right = outputs > 1 ? out[1] : out[0];
        static_cast<FluidSynthOutput*>(data)->m_feed.Fill(frames, left, right);
        return FLUID_OK;
    }

    const DeviceRequest m_request;
    std::shared_ptr<RenderedTune> m_tune;
    int m_renders = 0;
    TuneFeed m_feed;
    SettingsPtr m_settings;
    // Declared last, so it goes first: its thread reads the feed.
    DriverPtr m_driver;
};

}

}

extern "C" __attribute__((visibility("default"))) korimbo::music::DeviceOutput* korimbo_music_open_device(
    const korimbo::music::DeviceRequest& request)
{
    using namespace korimbo::music;
    silenceLibraries();
    auto output = std::make_unique<FluidSynthOutput>(request);
    return output->open() ? output.release() : nullptr;
}
