#pragma once

// The recording MIDI output of midi_sink/ as the music tests see it. It
// stands in for winmm's MIDI mapper only in a process that Wine started
// with WINEDLLOVERRIDES=midimap=n and that loaded it before its first MIDI
// call, as the ctest test windows_midi_tests starts the tests that use it.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace korimbo {

struct MidiMessage {
    unsigned status;
    unsigned data1;
    unsigned data2;

    bool operator==(const MidiMessage&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const MidiMessage& message);

// Loads the sink from its folder beside the test program, once for the
// process, and tells whether winmm takes it as the MIDI mapper.
testing::AssertionResult SinkIsTheMidiMapper();

// Points the sink's record at a fresh `file` while the object lives.
class MidiSinkRecord final {
public:
    explicit MidiSinkRecord(std::filesystem::path file);
    ~MidiSinkRecord();
    MidiSinkRecord(const MidiSinkRecord&) = delete;
    MidiSinkRecord& operator=(const MidiSinkRecord&) = delete;

    // The notes struck and released so far, in order; a line still being
    // written is left out.
    std::vector<MidiMessage> notes() const;

    // How many times a client has opened the sink so far.
    std::size_t opens() const;

private:
    // The whole lines written so far.
    std::vector<std::string> lines() const;

    std::filesystem::path m_file;
};

}
