#include "linux/music/TuneFeed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace korimbo {

using music::TuneFeed;

namespace {

using namespace std::chrono_literals;

// A tune whose frame n holds n + 1 on the left and -(n + 1) on the right, so
// that silence (0) and every frame's place show in what the feed wrote.
class CountingTune final : public music::TuneSamples {
public:
    explicit CountingTune(std::int64_t frames)
        : m_frames(frames)
    {
    }

    std::int64_t Frames() const override { return m_frames; }
    void render(std::int64_t frames) { m_frames = frames; }

    void Read(std::int64_t from, int count, std::int16_t* frames) override
    {
        for (int i = 0; i < count; ++i) {
            frames[2 * i] = static_cast<std::int16_t>(from + i + 1);
            frames[2 * i + 1] = static_cast<std::int16_t>(-frames[2 * i]);
        }
    }

private:
    std::int64_t m_frames;
};

constexpr int Block = 64;
// Long enough for any next pass to come, where the test starts one.
constexpr auto LongHold = 20s;
// No next pass comes: the feed gives up waiting at once.
constexpr auto NoHold = 0ms;

// The left channel of `blocks` blocks, as the device's thread would ask,
// each block first filled with noise that the feed must write over.
std::vector<int> feed(TuneFeed& feed, int blocks)
{
    constexpr std::int16_t Noise = 12345;
    std::vector<int> left;
    for (int i = 0; i < blocks; ++i) {
        std::vector<std::int16_t> block(2 * Block, Noise);
        feed.Fill(Block, block.data());
        for (int frame = 0; frame < Block; ++frame) {
            EXPECT_EQ(block[2 * frame], -block[2 * frame + 1]) << "the channels parted at frame " << frame;
            left.push_back(block[2 * frame]);
        }
    }
    return left;
}

// Frames 1 .. frames of a pass, as the counting tune holds them.
std::vector<int> pass(std::int64_t frames)
{
    std::vector<int> values;
    for (std::int64_t frame = 1; frame <= frames; ++frame)
        values.push_back(static_cast<int>(frame));
    return values;
}

std::vector<int> silence(std::size_t frames) { return std::vector<int>(frames, 0); }

std::vector<int> joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}

TEST(TuneFeed, PlaysAPassThenSilenceAndReportsItsEndOnce)
{
    std::vector<std::uint64_t> ends;
    TuneFeed fed([&ends](std::uint64_t pass) { ends.push_back(pass); }, NoHold);
    constexpr std::int64_t Frames = 150;
    fed.SetTune(std::make_shared<CountingTune>(Frames));
    EXPECT_EQ(silence(Block), feed(fed, 1)) << "played before Play";
    fed.Play(7);
    EXPECT_EQ(joined({ pass(Frames), silence(4 * Block - Frames) }), feed(fed, 4));
    EXPECT_EQ(std::vector<std::uint64_t> { 7 }, ends);
    EXPECT_EQ(5 * Block, fed.FramesFed());
    EXPECT_EQ(4 * Block - Frames, fed.FramesBetweenPasses()) << "the silence after the end";
}

// The next pass starts in the same block as the end when it comes while the
// feed waits: at once from the end's report, or from another thread.
TEST(TuneFeed, TheNextPassFollowsTheEndWithoutAGap)
{
    struct Row {
        const char* name;
        bool fromAnotherThread;
    };
    const Row rows[] = { { "started inside the report", false }, { "started from another thread", true } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TuneFeed* self = nullptr;
        std::vector<std::jthread> starters;
        int ends = 0;
        TuneFeed fed(
            [&](std::uint64_t pass) {
                ++ends;
                if (row.fromAnotherThread)
                    starters.emplace_back([self, pass] { self->Play(pass + 1); });
                else
                    self->Play(pass + 1);
            },
            LongHold);
        self = &fed;
        constexpr std::int64_t Frames = 100;
        fed.SetTune(std::make_shared<CountingTune>(Frames));
        fed.Play(1);
        EXPECT_EQ(joined({ pass(Frames), pass(Frames), pass(Frames), pass(5 * Block - 3 * Frames) }), feed(fed, 5));
        EXPECT_EQ(3, ends);
        EXPECT_EQ(0, fed.FramesBetweenPasses());
        // Each starter has played its pass by now; they go before the feed.
        starters.clear();
    }
}

TEST(TuneFeed, SilenceBetweenPassesIsCountedUntilTheNextStarts)
{
    TuneFeed fed([](std::uint64_t) { }, NoHold);
    constexpr std::int64_t Frames = 100;
    fed.SetTune(std::make_shared<CountingTune>(Frames));
    fed.Play(1);
    feed(fed, 3);
    fed.Stop();
    feed(fed, 1);
    fed.Play(2);
    EXPECT_EQ(pass(Block), feed(fed, 1));
    EXPECT_EQ(4 * Block - Frames, fed.FramesBetweenPasses());
}

TEST(TuneFeed, NothingEndsThatWasStoppedUnrenderedOrOfNoLength)
{
    struct Row {
        const char* name;
        std::int64_t frames;
        bool stopAfterABlock;
    };
    const Row rows[] = {
        { "stopped in mid-pass", 1000, true },
        { "never rendered", -1, false },
        { "rendered to no frames", 0, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int ends = 0;
        TuneFeed fed([&ends](std::uint64_t) { ++ends; }, NoHold);
        fed.SetTune(std::make_shared<CountingTune>(row.frames));
        fed.Play(1);
        if (row.stopAfterABlock) {
            EXPECT_EQ(pass(Block), feed(fed, 1));
            fed.Stop();
        }
        EXPECT_EQ(silence(20 * Block), feed(fed, 20));
        EXPECT_EQ(0, ends);
    }
}

TEST(TuneFeed, APassPlayedBeforeTheRenderIsDoneStartsFromTheTopOnceItIs)
{
    TuneFeed fed([](std::uint64_t) { }, NoHold);
    auto tune = std::make_shared<CountingTune>(-1);
    fed.SetTune(tune);
    fed.Play(1);
    EXPECT_EQ(silence(2 * Block), feed(fed, 2));
    tune->render(1000);
    EXPECT_EQ(pass(Block), feed(fed, 1));
    EXPECT_EQ(0, fed.FramesBetweenPasses()) << "the wait for the render counted as a gap in the loop";
}

TEST(TuneFeed, ReleaseEndsTheWaitForANextPass)
{
    std::promise<void> waiting;
    TuneFeed fed([&waiting](std::uint64_t) { waiting.set_value(); }, LongHold);
    fed.SetTune(std::make_shared<CountingTune>(10));
    fed.Play(1);
    auto filled = std::async(std::launch::async, [&fed] {
        std::vector<std::int16_t> block(2 * Block);
        fed.Fill(Block, block.data());
    });
    waiting.get_future().wait();
    fed.Release();
    EXPECT_EQ(std::future_status::ready, filled.wait_for(LongHold)) << "the device's thread still waits";
}

}
