#pragma once

// What the sound device plays, block by block on its own thread: the passes
// of the rendered tune that the program starts, and silence around them.
// When a pass ends inside a block, the feed reports the end and waits a
// little, within what the device still holds, for the next pass, so the loop
// closes in the same block instead of a block later.

#include "linux/music/TuneSamples.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace korimbo::music {

class TuneFeed final {
public:
    using Ended = std::function<void(std::uint64_t pass)>;

    // `ended` is called on the device's thread, with no lock held, when a
    // pass has been fed to its last frame. `hold` bounds the wait for the
    // next pass after an end.
    TuneFeed(Ended ended, std::chrono::milliseconds hold);

    // The tune that passes play from now on.
    void SetTune(std::shared_ptr<TuneSamples> tune);
    // Starts pass `pass` at the tune's first frame, once it is rendered.
    void Play(std::uint64_t pass);
    // Silence from now on; the pass playing reports no end.
    void Stop();
    // Ends any wait for a next pass, for good: the device is going.
    void Release();

    // The device's thread: fills `frames` frames of `out`, left and right
    // interleaved, with the tune or silence.
    void Fill(int frames, std::int16_t* out);

    std::int64_t FramesFed() const;
    std::int64_t FramesBetweenPasses() const;

private:
    const Ended m_ended;
    const std::chrono::milliseconds m_hold;
    mutable std::mutex m_mutex;
    std::condition_variable m_nextPass;
    std::shared_ptr<TuneSamples> m_tune;
    std::uint64_t m_pass = 0;
    bool m_playing = false;
    bool m_released = false;
    // Set from a pass's end to the next pass's start, while the silence
    // between them is counted.
    bool m_betweenPasses = false;
    std::int64_t m_position = 0;
    std::int64_t m_fed = 0;
    std::int64_t m_between = 0;
};

}
