#include "linux/music/DeviceOutput.h"
#include "linux/music/SoundStream.h"

#include <pulse/simple.h>

#include <cstdint>

namespace korimbo::music {

namespace {

constexpr const char* ApplicationName = "Korimbo";
constexpr const char* StreamName = "Music";
// What the server picks by itself.
constexpr std::uint32_t ServerDefault = static_cast<std::uint32_t>(-1);

class PulseStream final : public SoundStream {
public:
    explicit PulseStream(pa_simple* stream)
        : m_stream(stream)
    {
    }

    // What the server still holds of the stream is dropped, not played out.
    ~PulseStream() override { pa_simple_free(m_stream); }

    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    bool Write(const std::int16_t* frames, int count) override
    {
        int error = 0;
        return pa_simple_write(m_stream, frames, static_cast<std::size_t>(count) * FrameBytes, &error) == 0;
    }

private:
    pa_simple* m_stream;
};

}

std::unique_ptr<SoundStream> OpenPulseStream(int blockFrames, int heldBlocks)
{
    const pa_sample_spec format { PA_SAMPLE_S16NE, SampleRate, Channels };
    // The server holds `heldBlocks` blocks and asks for a whole block at a
    // time, so the writer wakes once a block.
    const pa_buffer_attr buffer { ServerDefault, static_cast<std::uint32_t>(blockFrames * heldBlocks * FrameBytes),
        ServerDefault, static_cast<std::uint32_t>(blockFrames * FrameBytes), ServerDefault };
    int error = 0;
    pa_simple* stream
        = pa_simple_new(nullptr, ApplicationName, PA_STREAM_PLAYBACK, nullptr, StreamName, &format, nullptr, &buffer, &error);
    if (!stream)
        return nullptr;
    return std::make_unique<PulseStream>(stream);
}

}
