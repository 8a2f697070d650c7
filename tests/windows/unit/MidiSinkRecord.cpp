/*
 * Points the test MIDI sink at a file and reads back what it wrote there. SinkIsTheMidiMapper
 * loads the sink library from the program's folder, then checks that winmm's MIDI mapper reports
 * the sink's device name. A MidiSinkRecord names its file through an environment variable for as
 * long as it lives. notes and opens reread the file on every call, so a test can poll them while a
 * tune plays.
 */
#include "MidiSinkRecord.h"

#include "tests/windows/midi_sink/MidiSink.h"

#include <windows.h>

#include <mmsystem.h>

#include <cwchar>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

namespace korimbo {

namespace {

constexpr wchar_t SinkLibrary[] = L"midi-sink\\midimap.dll";
constexpr unsigned NoteOff = 0x80;
constexpr unsigned NoteOn = 0x90;
constexpr unsigned KindMask = 0xf0;

std::wstring programFolder()
{
    wchar_t program[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring folder(program, length);
    // Keeps the trailing backslash, so appending SinkLibrary gives the program's folder followed
    // by midi-sink\midimap.dll.
    folder.resize(folder.find_last_of(L'\\') + 1);
    return folder;
}

}

std::ostream& operator<<(std::ostream& stream, const MidiMessage& message)
{
    std::ostringstream text;
    text << std::hex << std::setfill('0') << std::setw(2) << message.status << ' ' << std::setw(2) << message.data1
         << ' ' << std::setw(2) << message.data2;
    return stream << text.str();
}

// Held for the rest of the process: winmm keeps the driver it loaded.
testing::AssertionResult SinkIsTheMidiMapper()
{
    // Loaded once per process, on the first call; later calls only repeat the check.
    [[maybe_unused]] static const HMODULE sink = ::LoadLibraryW((programFolder() + SinkLibrary).c_str());
    MIDIOUTCAPSW caps {};
    if (::midiOutGetDevCapsW(MIDI_MAPPER, &caps, sizeof caps) == MMSYSERR_NOERROR
        && std::wcscmp(caps.szPname, SinkDeviceName) == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "winmm's MIDI mapper is not the sink: start with WINEDLLOVERRIDES=midimap=n";
}

MidiSinkRecord::MidiSinkRecord(std::filesystem::path file)
    : m_file(std::move(file))
{
    // Removes the last test's file, so its lines never show up in this record.
    std::filesystem::remove(m_file);
    ::SetEnvironmentVariableW(SinkRecordVariable, m_file.c_str());
}

MidiSinkRecord::~MidiSinkRecord() { ::SetEnvironmentVariableW(SinkRecordVariable, nullptr); }

std::vector<std::string> MidiSinkRecord::lines() const
{
    std::ifstream file(m_file, std::ios::binary);
    const std::string text { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    std::vector<std::string> lines;
    // Drops a last line that has no newline yet, one the sink may still be writing: "1 90 3c 64\n2
    // 80" keeps only the first line. With no newline at all, rfind gives npos, npos + 1 wraps to
    // 0, and nothing is read.
    std::istringstream whole(text.substr(0, text.rfind('\n') + 1));
    for (std::string line; std::getline(whole, line);)
        lines.push_back(line);
    return lines;
}

std::vector<MidiMessage> MidiSinkRecord::notes() const
{
    std::vector<MidiMessage> notes;
    for (const std::string& line : lines()) {
        unsigned long long time = 0;
        MidiMessage message {};
        // Reads the time as decimal and the rest as hex; any status other than note on or off,
        // such as 0xb0, is skipped.
        std::istringstream(line) >> time >> std::hex >> message.status >> message.data1 >> message.data2;
        const unsigned kind = message.status & KindMask;
        if (kind == NoteOn || kind == NoteOff)
            notes.push_back(message);
    }
    return notes;
}

std::size_t MidiSinkRecord::opens() const
{
    std::size_t opens = 0;
    for (const std::string& line : lines()) {
        unsigned long long time = 0;
        std::string word;
        std::istringstream(line) >> time >> word;
        // Counts the lines whose second word is SinkOpenWord.
        opens += word == SinkOpenWord;
    }
    return opens;
}

}
