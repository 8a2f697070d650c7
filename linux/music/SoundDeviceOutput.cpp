// The music module: a stream on the first sound device that opens, written
// by a thread of its own from the rendered tune, through the feed.

#include "linux/music/DeviceOutput.h"
#include "linux/music/RenderedTune.h"
#include "linux/music/SoundStream.h"
#include "linux/music/TuneFeed.h"

#include <alsa/asoundlib.h>

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace korimbo::music {

namespace {

using namespace std::chrono_literals;

// A block is 93 ms of tune and the device holds four: the stream costs a
// wake-up a block, and a rendered tune needs no quicker answer.
constexpr int BlockFrames = 4096;
constexpr int HeldBlocks = 4;
// Well within the three blocks the device still holds while the feed waits
// for the next pass.
constexpr auto NextPassHold = 20ms;

using OpenStream = std::unique_ptr<SoundStream> (*)(int blockFrames, int heldBlocks);
// PulseAudio (or PipeWire speaking its protocol) shares the device with the
// rest of the desktop; plain ALSA is the fallback.
constexpr std::array<OpenStream, 2> Devices { OpenPulseStream, OpenAlsaStream };

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) { }

// ALSA writes every hiccup to the console, several lines on a machine
// without sound; the program says what matters in one line instead.
void silenceAlsa()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(ignoreAlsaError); });
}

class SoundDeviceOutput final : public DeviceOutput {
public:
    SoundDeviceOutput(const DeviceRequest& request, std::unique_ptr<SoundStream> stream)
        : m_request(request)
        , m_feed(request.ended, NextPassHold)
        , m_stream(std::move(stream))
        , m_writer([this](const std::stop_token& stop) { write(stop); })
    {
    }

    // Waits for the block being written, at most as long as it plays.
    ~SoundDeviceOutput() override
    {
        m_feed.Release();
        m_writer.request_stop();
        m_writer.join();
    }

    SoundDeviceOutput(const SoundDeviceOutput&) = delete;
    SoundDeviceOutput& operator=(const SoundDeviceOutput&) = delete;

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
    // The writer's thread. A device that goes takes the music with it: no
    // more plays and no end comes.
    void write(const std::stop_token& stop)
    {
        std::vector<std::int16_t> block(static_cast<std::size_t>(BlockFrames) * Channels);
        while (!stop.stop_requested()) {
            m_feed.Fill(BlockFrames, block.data());
            if (!m_stream->Write(block.data(), BlockFrames))
                return;
        }
    }

    const DeviceRequest m_request;
    std::shared_ptr<RenderedTune> m_tune;
    int m_renders = 0;
    TuneFeed m_feed;
    std::unique_ptr<SoundStream> m_stream;
    std::jthread m_writer;
};

}

}

extern "C" __attribute__((visibility("default"))) korimbo::music::DeviceOutput* korimbo_music_open_device(
    const korimbo::music::DeviceRequest& request)
{
    using namespace korimbo::music;
    silenceAlsa();
    for (const OpenStream open : Devices)
        if (std::unique_ptr<SoundStream> stream = open(BlockFrames, HeldBlocks))
            return new SoundDeviceOutput(request, std::move(stream));
    return nullptr;
}
