#pragma once

// What the program asks of the music module, a library it loads only when a
// tune is to be heard, so that a show without music maps none of the sound
// libraries. The module plays the tune on a sound device from a copy that a
// renderer of its own synthesizes once, so that each pass of the loop costs
// no synthesis.

#include <cstdint>
#include <functional>
#include <string>

namespace korimbo::music {

// A stream on a sound device, open for as long as the object lives; between
// passes of the tune it plays silence.
class DeviceOutput {
public:
    virtual ~DeviceOutput() = default;

    // Has `tune` rendered in the background, unless it is the tune rendered
    // already. A render that fails is reported once, and nothing plays.
    virtual void Render(const std::string& tune) = 0;

    // Plays the rendered tune from its start, numbered `pass`, as soon as the
    // render is done; its end is reported with that number.
    virtual void Play(std::uint64_t pass) = 0;

    // Silence from now on; the pass playing reports no end.
    virtual void Stop() = 0;

    // Frames handed to the device so far, tune and silence alike.
    virtual std::int64_t FramesFed() const = 0;

    // Frames of silence handed to the device between the end of a pass and
    // the start of the next one, all passes together.
    virtual std::int64_t FramesBetweenPasses() const = 0;

    // How many renders were started.
    virtual int RendersStarted() const = 0;
};

struct DeviceRequest {
    // The renderer program and the SoundFont it synthesizes with.
    std::string renderer;
    std::string soundFont;
    // Called on the device's thread when the last frame of `pass` has been
    // handed to the device.
    std::function<void(std::uint64_t pass)> ended;
    // Called on a thread of the module's when a render fails, with why.
    std::function<void(const std::string& why)> renderFailed;
};

// The module's one entry point, found by name: a stream on the first sound
// device that opens (PulseAudio or PipeWire, then ALSA), or null when none
// does. The module holds no synthesizer: FluidSynth is the renderer's.
using OpenDeviceFunction = DeviceOutput* (*)(const DeviceRequest& request);
inline constexpr const char* OpenDeviceSymbol = "korimbo_music_open_device";

// The rendered tune as the renderer writes it to its standard output and the
// device takes it: 16-bit samples in the machine's byte order, left and
// right interleaved, at FluidSynth's own rate.
inline constexpr int SampleRate = 44100;
inline constexpr int Channels = 2;
inline constexpr int FrameBytes = Channels * static_cast<int>(sizeof(std::int16_t));

}
