/*
 * Feeds the device block by block: the program's thread sets the tune and starts or stops passes
 * while the device's thread calls Fill, all state under m_mutex. Fill drops the lock to report an
 * end, then waits on m_nextPass, which Play and Release wake.
 */
#include "linux/music/TuneFeed.h"

#include "linux/music/DeviceOutput.h"

#include <algorithm>
#include <utility>

namespace korimbo::music {

TuneFeed::TuneFeed(Ended ended, std::chrono::milliseconds hold)
    : m_ended(std::move(ended))
    , m_hold(hold)
{
}

void TuneFeed::SetTune(std::shared_ptr<TuneSamples> tune)
{
    const std::scoped_lock lock(m_mutex);
    m_tune = std::move(tune);
    // The pass playing stops without an end; the new tune waits for a Play.
    m_playing = false;
}

void TuneFeed::Play(std::uint64_t pass)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_pass = pass;
        m_position = 0;
        m_playing = true;
    }
    // Wakes a Fill waiting after an end, so the next pass starts in the same block.
    m_nextPass.notify_all();
}

void TuneFeed::Stop()
{
    const std::scoped_lock lock(m_mutex);
    m_playing = false;
}

void TuneFeed::Release()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_released = true;
    }
    m_nextPass.notify_all();
}

void TuneFeed::Fill(int frames, std::int16_t* out)
{
    std::unique_lock lock(m_mutex);
    int done = 0;
    while (done < frames) {
        // A tune of no frames plays nothing and so never ends, or the loop
        // would start it again at once, without end.
        const std::int64_t length = m_playing && m_tune ? m_tune->Frames() : 0;
        // Before the render is done Frames is negative, so an early pass plays silence and starts
        // at frame 0 once rendered.
        if (length <= 0) {
            std::fill(out + done * Channels, out + frames * Channels, std::int16_t { 0 });
            if (m_betweenPasses)
                m_between += frames - done;
            break;
        }
        m_betweenPasses = false;
        // Capped at what is left: 1024 asked with 300 left reads 300 and ends the pass.
        const int count = static_cast<int>(std::min<std::int64_t>(frames - done, length - m_position));
        m_tune->Read(m_position, count, out + done * Channels);
        m_position += count;
        done += count;
        if (m_position < length)
            continue;
        m_playing = false;
        m_betweenPasses = true;
        const std::uint64_t pass = m_pass;
        // Unlocked so that the callback may call Play.
        lock.unlock();
        m_ended(pass);
        lock.lock();
        // With no Play within m_hold, the loop fills the rest with counted silence.
        if (done < frames)
            m_nextPass.wait_for(lock, m_hold, [this] { return m_playing || m_released; });
    }
    m_fed += frames;
}

std::int64_t TuneFeed::FramesFed() const
{
    const std::scoped_lock lock(m_mutex);
    return m_fed;
}

std::int64_t TuneFeed::FramesBetweenPasses() const
{
    const std::scoped_lock lock(m_mutex);
    return m_between;
}

}
