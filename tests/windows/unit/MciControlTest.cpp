#include "MessageLoop.h"
#include "MidiSinkRecord.h"
#include "TestFolder.h"
#include "windows/platform/Utf16.h"
#include "windows/platform/Win32Session.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using platform::MMControl;

namespace {

// The smallest tune: one track with one short note.
const std::string Tune("MThd\0\0\0\6\0\0\0\1\0\x60"
                       "MTrk\0\0\0\x0c\0\x90\x3c\x40\x60\x80\x3c\0\0\xff\x2f\0",
    34);

// The tune that make_short_tune.py writes beside the test program, and the
// notes it strikes and releases, well under a second in all.
constexpr char ShortTune[] = "\\ShortTune.mid";
const std::vector<MidiMessage> ShortTuneNotes {
    { 0x90, 60, 100 },
    { 0x80, 60, 0 },
    { 0x90, 64, 100 },
    { 0x80, 64, 0 },
    { 0x90, 67, 100 },
    { 0x80, 67, 0 },
};

std::string utf8(const std::filesystem::path& path) { return platform::FromUtf16(path.wstring()); }

// A control from the session, as the show gets it, that records its reports.
struct RecordingControl {
    RecordingControl()
        : control(platform::Win32Session().CreateMMControl())
    {
        control->onDone([this](std::int16_t code) { codes.push_back(code); });
    }

    std::unique_ptr<MMControl> control;
    std::vector<std::int16_t> codes;
};

TEST(MciControl, FaultsGiveSilence)
{
    const TestFolder folder(L"Korimbo MCI ä");
    const std::string missing = utf8(folder.path() / L"missing.mid");
    const std::string notATune = utf8(folder.write(L"not a tune.mid", "MThd, but no more"));
    struct Row {
        const char* name;
        std::string file;
        const char* command;
    };
    const Row rows[] = {
        { "play without a device", "", "Play" },
        { "close without a device", "", "Close" },
        { "open a missing file", missing, "Open" },
        { "play after that", missing, "Play" },
        { "open a file that holds no tune", notATune, "Open" },
        { "play after that", notATune, "Play" },
        { "close after that", notATune, "Close" },
    };
    RecordingControl music;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        music.control->setFileName(row.file);
        music.control->setNotify(true);
        EXPECT_NO_THROW(music.control->setCommand(row.command));
        ASSERT_TRUE(RunPostedMessages());
        EXPECT_TRUE(music.codes.empty());
    }
}

TEST(MciControl, ReportsComeThroughTheMessageLoopAfterTheCommand)
{
    const TestFolder folder(L"Korimbo MCI ä");
    RecordingControl music;
    music.control->setFileName(utf8(folder.write(L"Korimbo Töne.mid", Tune)));
    // The file name stays across Close; commands are known in any case.
    for (const char* command : { "Open", "Close", "OPEN", "close" }) {
        SCOPED_TRACE(command);
        const std::size_t before = music.codes.size();
        music.control->setNotify(true);
        music.control->setCommand(command);
        EXPECT_EQ(before, music.codes.size()) << "reported inside the command";
        ASSERT_TRUE(RunMessagesUntil([&] { return music.codes.size() > before; }));
        EXPECT_EQ((std::vector<std::int16_t> { MMControl::NotifySuccessful }),
            std::vector<std::int16_t>(music.codes.begin() + before, music.codes.end()));
    }

    // Notify holds for one command only.
    music.control->setCommand("Open");
    music.control->setCommand("Close");
    ASSERT_TRUE(RunPostedMessages());
    EXPECT_EQ(4u, music.codes.size());
}

TEST(MciControl, TheControlMayGoInsideItsHandlerAndTheSequencerStays)
{
    const TestFolder folder(L"Korimbo MCI ä");
    std::unique_ptr<MMControl> control = platform::Win32Session().CreateMMControl();
    bool reported = false;
    control->onDone([&](std::int16_t) {
        reported = true;
        control.reset();
    });
    control->setFileName(utf8(folder.write(L"tune.mid", Tune)));
    control->setNotify(true);
    control->setCommand("Open");
    ASSERT_TRUE(RunMessagesUntil([&] { return reported; }));
    EXPECT_EQ(nullptr, control);
    ASSERT_TRUE(RunPostedMessages());
    EXPECT_NE(nullptr, ::GetModuleHandleW(L"mciseq.dll"));
}

// The tunes played to the end, through the recording MIDI output. Only the
// ctest test windows_midi_tests runs these (see MidiSinkRecord.h).
class MciControlWithSink : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SinkIsTheMidiMapper()); }

    static std::string shortTune() { return platform::Win32Session().AppPath() + ShortTune; }

    // Starts a tune as the show starts its own.
    static void start(MMControl& control, const std::string& tune)
    {
        control.setFileName(tune);
        control.setCommand("Open");
        control.setNotify(true);
        control.setCommand("Play");
    }

    const TestFolder m_folder { L"Korimbo MCI sink" };
};

// A report as the Done handler got it, with the notes recorded by then.
struct Report {
    std::int16_t code;
    std::vector<MidiMessage> notes;
};

TEST_F(MciControlWithSink, PlayReportsSuccessThroughTheMessageLoopOnceTheTuneHasPlayed)
{
    const MidiSinkRecord record(m_folder.path() / L"record.txt");
    std::vector<Report> reports;
    const std::unique_ptr<MMControl> control = platform::Win32Session().CreateMMControl();
    control->onDone([&](std::int16_t code) { reports.push_back({ code, record.notes() }); });
    start(*control, shortTune());
    EXPECT_TRUE(reports.empty()) << "reported inside the command";

    // The notes arrive while the tune plays, the report after the last.
    ASSERT_TRUE(RunMessagesUntil([&] { return !record.notes().empty(); }));
    ASSERT_TRUE(RunMessagesUntil([&] { return !reports.empty(); }));
    ASSERT_TRUE(RunPostedMessages());
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(MMControl::NotifySuccessful, reports[0].code);
    EXPECT_EQ(ShortTuneNotes, reports[0].notes);
}

// As the show's music loop does it: the sequencer's position stays at the
// end of the tune, so a plain "Play" there would report success at once and
// play nothing.
TEST_F(MciControlWithSink, CloseOpenAndPlayFromTheHandlerPlaysTheTuneAgain)
{
    const MidiSinkRecord record(m_folder.path() / L"record.txt");
    std::vector<Report> reports;
    const std::unique_ptr<MMControl> control = platform::Win32Session().CreateMMControl();
    control->onDone([&](std::int16_t code) {
        reports.push_back({ code, record.notes() });
        if (reports.size() > 1)
            return;
        control->setCommand("Close");
        start(*control, shortTune());
    });
    start(*control, shortTune());

    ASSERT_TRUE(RunMessagesUntil([&] { return reports.size() == 2; }));
    ASSERT_TRUE(RunPostedMessages());
    ASSERT_EQ(2u, reports.size());
    std::vector<MidiMessage> twice = ShortTuneNotes;
    twice.insert(twice.end(), ShortTuneNotes.begin(), ShortTuneNotes.end());
    EXPECT_EQ(MMControl::NotifySuccessful, reports[0].code);
    EXPECT_EQ(ShortTuneNotes, reports[0].notes);
    EXPECT_EQ(MMControl::NotifySuccessful, reports[1].code);
    EXPECT_EQ(twice, reports[1].notes);
}

// The sequencer opens its file through the ANSI code page; a folder named in
// letters outside it must play all the same. No ANSI code page holds both
// Cyrillic and Greek.
TEST_F(MciControlWithSink, PlaysTheTuneFromAFolderOfAnyName)
{
    for (const wchar_t* name : { L"Korimbo Jürgen", L"Korimbo Сохранение Αποθήκευση" }) {
        SCOPED_TRACE(utf8(name));
        const TestFolder folder(name);
        const std::filesystem::path tune = folder.path() / L"Korimbo.mid";
        std::filesystem::copy_file(platform::ToUtf16(shortTune()), tune);
        const MidiSinkRecord record(m_folder.path() / L"record.txt");
        RecordingControl music;
        start(*music.control, utf8(tune));
        ASSERT_TRUE(RunMessagesUntil([&] { return !music.codes.empty(); }));
        EXPECT_EQ(std::vector<std::int16_t> { MMControl::NotifySuccessful }, music.codes);
        EXPECT_EQ(ShortTuneNotes, record.notes());
    }
}

// Tunes that the sequencer finds no time in: looped, each would start again
// as soon as it started, for the whole show.
TEST_F(MciControlWithSink, ATuneOfNoLengthNeverReportsAnEnd)
{
    const std::string header("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
    const std::string endOfTrack("\0\xff\x2f\0", 4);
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        { "only the end of its track", header + std::string("MTrk\0\0\0\4", 8) + endOfTrack },
        { "a track that claims more than the file holds",
            header + std::string("MTrk\x7f\xff\xff\xff", 8) + endOfTrack },
        { "notes only at its start",
            header + std::string("MTrk\0\0\0\x0c\0\x90\x3c\x40\0\x80\x3c\0", 16) + endOfTrack },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingControl empty;
        start(*empty.control, utf8(m_folder.write(L"empty.mid", row.bytes)));
        // A real tune played meanwhile, to its end, bounds the wait.
        RecordingControl music;
        start(*music.control, shortTune());
        ASSERT_TRUE(RunMessagesUntil([&] { return !music.codes.empty(); }));
        ASSERT_TRUE(RunPostedMessages());
        EXPECT_EQ(std::vector<std::int16_t> {}, empty.codes);
    }
}

}
