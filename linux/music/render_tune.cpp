// The music module's renderer: synthesizes a MIDI tune once through
// FluidSynth and writes it to standard output as the module plays it (see
// DeviceOutput.h), from its first tick to the tick of its last event, where
// the show's loop starts it again. It runs as a process of its own, at the
// lowest priority, so that the synthesizer and its SoundFont (tens of
// megabytes) never sit in the show's memory and all of it is given back once
// the tune is written.
//
// Usage: korimbo-render-tune SOUNDFONT TUNE > samples
// Exit status 0 once the whole tune is written; else 1, with one line on
// stderr.

#include "linux/music/DeviceOutput.h"

#include <fluidsynth.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace korimbo::music {

namespace {

// FluidSynth's default gain of 0.2 leaves the calm tune's peaks near
// -15 dBFS, quieter than the rest of the desktop; twice that brings them to
// about -10 dBFS and still leaves headroom.
constexpr double SynthGain = 0.4;
// The synthesizer's own block: the MIDI player moves on once a block.
constexpr int BlockFrames = 64;
constexpr int BlocksPerWrite = 256;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// The lowest priority there is.
constexpr int LowestPriority = 19;

template <auto Delete>
struct Deleter {
    template <typename T>
    void operator()(T* object) const
    {
        Delete(object);
    }
};

using SettingsPtr = std::unique_ptr<fluid_settings_t, Deleter<delete_fluid_settings>>;
using SynthPtr = std::unique_ptr<fluid_synth_t, Deleter<delete_fluid_synth>>;
using PlayerPtr = std::unique_ptr<fluid_player_t, Deleter<delete_fluid_player>>;

void ignoreFluidLog(int, const char*, void*) { }

int fail(const char* what, const char* path)
{
    std::fprintf(stderr, "%s %s\n", what, path);
    return ExitFailure;
}

struct EndWatch {
    fluid_player_t* player = nullptr;
    int totalTicks = 0;
    bool ended = false;
};

// The player's tick, before each block is synthesized. FluidSynth's own end
// of play comes about two seconds after the last event; the tune ends at the
// tick of its last event instead, as the show hears it.
int onTick(void* data, int tick)
{
    auto& watch = *static_cast<EndWatch*>(data);
    // The player reads the file on its first tick.
    if (watch.totalTicks == 0)
        watch.totalTicks = fluid_player_get_total_ticks(watch.player);
    if (watch.totalTicks > 0 && tick >= watch.totalTicks)
        watch.ended = true;
    return FLUID_OK;
}

bool writeAll(const std::int16_t* samples, std::size_t count)
{
    auto bytes = reinterpret_cast<const char*>(samples);
    std::size_t left = count * sizeof(std::int16_t);
    while (left > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Rendering is work done ahead for later: the show and everything else the
// user runs come first. Refused, it renders all the same.
void yieldToEveryone() { static_cast<void>(nice(LowestPriority)); }

int render(const char* soundFont, const char* tune)
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, ignoreFluidLog, nullptr);
    SettingsPtr settings(new_fluid_settings());
    if (!settings)
        return fail("no memory for the synthesizer's settings of", tune);
    fluid_settings_setnum(settings.get(), "synth.gain", SynthGain);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", SampleRate);
    SynthPtr synth(new_fluid_synth(settings.get()));
    if (!synth)
        return fail("the synthesizer cannot start for", tune);
    if (!fluid_is_soundfont(soundFont) || fluid_synth_sfload(synth.get(), soundFont, 1) == FLUID_FAILED)
        return fail("no usable SoundFont at", soundFont);
    PlayerPtr player(new_fluid_player(synth.get()));
    if (!player || !fluid_is_midifile(tune) || fluid_player_add(player.get(), tune) != FLUID_OK)
        return fail("no MIDI tune at", tune);
    EndWatch watch { player.get() };
    fluid_player_set_tick_callback(player.get(), onTick, &watch);
    if (fluid_player_play(player.get()) != FLUID_OK)
        return fail("the player cannot start", tune);

    std::vector<std::int16_t> samples;
    samples.reserve(BlocksPerWrite * BlockFrames * Channels);
    std::array<std::int16_t, BlockFrames * Channels> block {};
    for (;;) {
        fluid_synth_write_s16(synth.get(), BlockFrames, block.data(), 0, Channels, block.data(), 1, Channels);
        // The block whose tick reached the end starts at the end: it is the
        // next pass's time, not this one's.
        if (watch.ended)
            break;
        // A file the player could not read has no ticks: it stops at once.
        if (fluid_player_get_status(player.get()) == FLUID_PLAYER_DONE)
            return fail("the player found no end in", tune);
        samples.insert(samples.end(), block.begin(), block.end());
        if (samples.size() == samples.capacity()) {
            if (!writeAll(samples.data(), samples.size()))
                return fail("cannot write the samples of", tune);
            samples.clear();
        }
    }
    if (!writeAll(samples.data(), samples.size()))
        return fail("cannot write the samples of", tune);
    return EXIT_SUCCESS;
}

}

}

int main(int argc, char* argv[])
{
    // Rendering for a program that is gone would be for no one.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 3) {
        std::fputs("usage: korimbo-render-tune SOUNDFONT TUNE > samples\n", stderr);
        return korimbo::music::ExitUsage;
    }
    korimbo::music::yieldToEveryone();
    return korimbo::music::render(argv[1], argv[2]);
}
