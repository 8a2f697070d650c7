#include "MidiSinkRecord.h"
#include "TestFolder.h"
#include "tests/windows/midi_sink/MidiSink.h"

#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace korimbo {

namespace {

// What the sink's client heard of it: the message and its first parameter.
struct Callback {
    UINT message;
    DWORD_PTR parameter;

    bool operator==(const Callback&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Callback& callback)
{
    return stream << std::hex << "message " << callback.message << ", parameter " << callback.parameter << std::dec;
}

void CALLBACK heard(HMIDIOUT, UINT message, DWORD_PTR instance, DWORD_PTR parameter, DWORD_PTR)
{
    reinterpret_cast<std::vector<Callback>*>(instance)->push_back({ message, parameter });
}

// The sink as any program reaches the MIDI mapper, with a callback function:
// the music's tests rely on its answers, the sequencer alone exercises few.
// Only the ctest test windows_midi_tests runs these (see MidiSinkRecord.h).
TEST(MidiSink, AnswersAsAMidiOutputAndRecordsOpensAndShortMessagesWhileTold)
{
    ASSERT_TRUE(SinkIsTheMidiMapper());
    const TestFolder folder(L"Korimbo MIDI sink");
    const MidiSinkRecord record(folder.path() / L"record.txt");
    std::vector<Callback> callbacks;
    HMIDIOUT out = nullptr;
    ASSERT_EQ(MMSYSERR_NOERROR,
        ::midiOutOpen(&out, MIDI_MAPPER, reinterpret_cast<DWORD_PTR>(&heard), reinterpret_cast<DWORD_PTR>(&callbacks),
            CALLBACK_FUNCTION));
    EXPECT_EQ((std::vector<Callback> { { MOM_OPEN, 0 } }), callbacks);
    EXPECT_EQ(1u, record.opens());

    EXPECT_EQ(MMSYSERR_NOERROR, ::midiOutShortMsg(out, 0x00403c90));
    EXPECT_EQ(MMSYSERR_NOERROR, ::midiOutShortMsg(out, 0x00003c80));
    const std::vector<MidiMessage> played { { 0x90, 0x3c, 0x40 }, { 0x80, 0x3c, 0x00 } };
    EXPECT_EQ(played, record.notes());

    // A long message goes back done before the call returns.
    char identityRequest[] = "\xf0\x7e\x7f\x06\x01\xf7";
    MIDIHDR header {};
    header.lpData = identityRequest;
    header.dwBufferLength = sizeof identityRequest - 1;
    EXPECT_EQ(MIDIERR_UNPREPARED, ::midiOutLongMsg(out, &header, sizeof header));
    EXPECT_EQ(MMSYSERR_NOERROR, ::midiOutPrepareHeader(out, &header, sizeof header));
    EXPECT_EQ(static_cast<DWORD>(MHDR_PREPARED), header.dwFlags);
    callbacks.clear();
    EXPECT_EQ(MMSYSERR_NOERROR, ::midiOutLongMsg(out, &header, sizeof header));
    EXPECT_EQ(static_cast<DWORD>(MHDR_PREPARED | MHDR_DONE), header.dwFlags);
    EXPECT_EQ((std::vector<Callback> { { MOM_DONE, reinterpret_cast<DWORD_PTR>(&header) } }), callbacks);
    EXPECT_EQ(MMSYSERR_NOERROR, ::midiOutUnprepareHeader(out, &header, sizeof header));
    EXPECT_EQ(static_cast<DWORD>(MHDR_DONE), header.dwFlags);

    // Without the variable the sink still plays, but records nothing.
    ::SetEnvironmentVariableW(SinkRecordVariable, nullptr);
    EXPECT_EQ(MMSYSERR_NOERROR, ::midiOutShortMsg(out, 0x00403c90));
    EXPECT_EQ(MMSYSERR_NOERROR, ::midiOutReset(out));
    callbacks.clear();
    EXPECT_EQ(MMSYSERR_NOERROR, ::midiOutClose(out));
    EXPECT_EQ((std::vector<Callback> { { MOM_CLOSE, 0 } }), callbacks);
    EXPECT_EQ(played, record.notes());
}

}

}
