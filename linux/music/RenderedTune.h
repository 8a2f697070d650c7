#pragma once

// A tune rendered once by the renderer program into an unnamed file on disk,
// from which the device's feed reads it pass after pass. The file's pages
// are the kernel's cache, which it drops and reads again as memory asks, so
// the rendered tune weighs on no process; the file goes with the last
// descriptor, at the latest with the program.

#include "linux/music/TuneSamples.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <sys/types.h>

namespace korimbo::music {

class RenderedTune final : public TuneSamples {
public:
    using Failed = std::function<void(const std::string& why)>;

    // Starts the renderer on `tune`; `failed` is called on a thread of this
    // object's when the render cannot be made, with why. A render ended by
    // the destructor is not reported.
    RenderedTune(const std::string& renderer, const std::string& soundFont, const std::string& tune, Failed failed);
    // Ends a render still running.
    ~RenderedTune() override;

    RenderedTune(const RenderedTune&) = delete;
    RenderedTune& operator=(const RenderedTune&) = delete;

    const std::string& tune() const { return m_tune; }

    std::int64_t Frames() const override { return m_frames; }
    void Read(std::int64_t from, int count, std::int16_t* frames) override;

private:
    void start(const std::string& renderer, const std::string& soundFont);
    void await(int errors);

    const std::string m_tune;
    const Failed m_failed;
    int m_file = -1;
    pid_t m_renderer = -1;
    // Whether the renderer has been reaped, after which its number may be
    // another process's, and whether it was ended here, which is no failure.
    std::mutex m_reaping;
    bool m_reaped = false;
    bool m_ended = false;
    std::atomic<std::int64_t> m_frames = -1;
    std::jthread m_waiter;
};

}
