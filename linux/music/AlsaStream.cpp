/*
 * Plays 16-bit interleaved frames through ALSA's default playback device. OpenAlsaStream opens it
 * and sets the format, channel count, rate and a latency of the held blocks' duration, returning
 * null on any failure. Write blocks until every frame is taken, and destroying the stream drops
 * what the device still holds.
 */
#include "linux/music/DeviceOutput.h"
#include "linux/music/SoundStream.h"

#include <alsa/asoundlib.h>

#include <cstdint>

namespace korimbo::music {

namespace {

constexpr const char* DefaultDevice = "default";
// ALSA may resample where the device does not take the render's rate.
constexpr int AllowResampling = 1;
constexpr int QuietRecovery = 1;
constexpr double MicrosecondsPerSecond = 1e6;

class AlsaStream final : public SoundStream {
public:
    explicit AlsaStream(snd_pcm_t* device)
        : m_device(device)
    {
    }

    // What the device still holds is dropped, not played out.
    ~AlsaStream() override
    {
        snd_pcm_drop(m_device);
        snd_pcm_close(m_device);
    }

    AlsaStream(const AlsaStream&) = delete;
    AlsaStream& operator=(const AlsaStream&) = delete;

    bool Write(const std::int16_t* frames, int count) override
    {
        while (count > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(m_device, frames, static_cast<snd_pcm_uframes_t>(count));
            if (written < 0) {
                // An underrun or a suspended device starts again; anything
                // else means the device is gone.
                if (snd_pcm_recover(m_device, static_cast<int>(written), QuietRecovery) < 0)
                    return false;
                // After recovery the same frames are written again.
                continue;
            }
            // `written` counts frames, so the pointer moves by that many times Channels samples.
            frames += written * Channels;
            count -= static_cast<int>(written);
        }
        return true;
    }

private:
    snd_pcm_t* m_device;
};

}

std::unique_ptr<SoundStream> OpenAlsaStream(int blockFrames, int heldBlocks)
{
    snd_pcm_t* device = nullptr;
    if (snd_pcm_open(&device, DefaultDevice, SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return nullptr;
    // The held frames in microseconds, truncated: 1024 × 4 frames at 48000 Hz would give 85333.
    const auto latency = static_cast<unsigned>(blockFrames * heldBlocks * MicrosecondsPerSecond / SampleRate);
    if (snd_pcm_set_params(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, Channels, SampleRate,
            AllowResampling, latency)
        < 0) {
        // Closed here, since no stream owns the device yet.
        snd_pcm_close(device);
        return nullptr;
    }
    return std::make_unique<AlsaStream>(device);
}

}
