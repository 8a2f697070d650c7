#pragma once

// A sound device's stream of the rendered tune's frames: 16-bit samples,
// left and right interleaved, at the render's rate, written a block at a
// time. The device is asked to hold a few blocks, so the writer wakes once a
// block and never answers in a hurry.

#include <cstdint>
#include <memory>

namespace korimbo::music {

class SoundStream {
public:
    virtual ~SoundStream() = default;

    // Returns once the device has taken the `count` frames, which may wait
    // for as long as it plays a block; false when the device is gone.
    virtual bool Write(const std::int16_t* frames, int count) = 0;
};

// A stream on the PulseAudio server (or PipeWire's, which speaks its
// protocol) that shares the device with the rest of the desktop; null when
// none takes one.
std::unique_ptr<SoundStream> OpenPulseStream(int blockFrames, int heldBlocks);

// A stream on ALSA's default device; null when it does not open.
std::unique_ptr<SoundStream> OpenAlsaStream(int blockFrames, int heldBlocks);

}
