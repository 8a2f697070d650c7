#include "MessageLoop.h"
#include "MidiSinkRecord.h"
#include "TestFolder.h"
#include "windows/platform/Utf16.h"
#include "windows/platform/Win32Session.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korimbo {

using core::TunePlayer;

namespace {

// The smallest tune: one track with one short note.
const std::string Tune("MThd\0\0\0\6\0\0\0\1\0\x60"
                       "MTrk\0\0\0\x0c\0\x90\x3c\x40\x60\x80\x3c\0\0\xff\x2f\0",
    34);

// One note held for 11520 ticks, a minute at 96 ticks a quarter and 120
// beats a minute: no stall of a loaded machine outlasts it, for what must
// happen while a tune plays.
const std::string LongTune("MThd\0\0\0\6\0\0\0\1\0\x60"
                           "MTrk\0\0\0\x0d\0\x90\x3c\x40\xda\x00\x80\x3c\0\0\xff\x2f\0",
    35);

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

std::string utf8(const std::filesystem::path& path) { return win32::FromUtf16(path.wstring()); }

// A player from the session, as the show gets it, that counts the ends it
// reports.
struct RecordingControl {
    RecordingControl()
        : control(win32::Win32Session().CreateTunePlayer())
    {
        control->OnEnd([this] { ++ends; });
    }

    std::unique_ptr<TunePlayer> control;
    int ends = 0;
};

// Starts a tune as the show starts its own.
void start(TunePlayer& control, const std::string& tune)
{
    control.Open(tune);
    control.Play();
}

TEST(MciControl, FaultsGiveSilence)
{
    const TestFolder folder(L"Korimbo MCI ä");
    const std::string missing = utf8(folder.path() / L"missing.mid");
    const std::string notATune = utf8(folder.write(L"not a tune.mid", "MThd, but no more"));
    struct Row {
        const char* name;
        std::function<void(TunePlayer&)> call;
    };
    const Row rows[] = {
        { "play with nothing open", [](TunePlayer& control) { control.Play(); } },
        { "close with nothing open", [](TunePlayer& control) { control.Close(); } },
        { "open a missing file", [&](TunePlayer& control) { control.Open(missing); } },
        { "play after that", [](TunePlayer& control) { control.Play(); } },
        { "open a file that holds no tune", [&](TunePlayer& control) { control.Open(notATune); } },
        { "play after that", [](TunePlayer& control) { control.Play(); } },
        { "close after that", [](TunePlayer& control) { control.Close(); } },
    };
    RecordingControl music;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NO_THROW(row.call(*music.control));
        ASSERT_TRUE(RunPostedMessages());
        EXPECT_EQ(0, music.ends);
    }
}

// Only a tune that played to its end reports: opening and closing one, in
// any order and as often as the show likes, reports nothing.
TEST(MciControl, OpeningAndClosingReportNoEnd)
{
    const TestFolder folder(L"Korimbo MCI ä");
    const std::string tune = utf8(folder.write(L"Korimbo Töne.mid", Tune));
    RecordingControl music;
    music.control->Open(tune);
    music.control->Close();
    music.control->Open(tune);
    music.control->Open(tune);
    music.control->Close();
    music.control->Close();
    ASSERT_TRUE(RunPostedMessages());
    EXPECT_EQ(0, music.ends);
}

// The tunes played to the end, through the recording MIDI output. Only the
// ctest test windows_midi_tests runs these (see MidiSinkRecord.h).
class MciControlWithSink : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SinkIsTheMidiMapper()); }

    static std::string shortTune() { return win32::Win32Session().AppPath() + ShortTune; }

    const TestFolder m_folder { L"Korimbo MCI sink" };
};

TEST_F(MciControlWithSink, PlayReportsTheEndThroughTheMessageLoopOnceTheTuneHasPlayed)
{
    const MidiSinkRecord record(m_folder.path() / L"record.txt");
    // The notes recorded by each end.
    std::vector<std::vector<MidiMessage>> ends;
    const std::unique_ptr<TunePlayer> control = win32::Win32Session().CreateTunePlayer();
    control->OnEnd([&] { ends.push_back(record.notes()); });
    start(*control, shortTune());
    EXPECT_TRUE(ends.empty()) << "reported inside the call";

    // The notes arrive while the tune plays, the end after the last.
    ASSERT_TRUE(RunMessagesUntil([&] { return !record.notes().empty(); }));
    ASSERT_TRUE(RunMessagesUntil([&] { return !ends.empty(); }));
    ASSERT_TRUE(RunPostedMessages());
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(ShortTuneNotes, ends[0]);
}

// As the show's music loop does it: the sequencer's position stays at the
// end of the tune, so a plain Play there would report the end at once and
// play nothing.
TEST_F(MciControlWithSink, CloseOpenAndPlayFromTheHandlerPlaysTheTuneAgain)
{
    const MidiSinkRecord record(m_folder.path() / L"record.txt");
    std::vector<std::vector<MidiMessage>> ends;
    const std::unique_ptr<TunePlayer> control = win32::Win32Session().CreateTunePlayer();
    control->OnEnd([&] {
        ends.push_back(record.notes());
        if (ends.size() > 1)
            return;
        control->Close();
        start(*control, shortTune());
    });
    start(*control, shortTune());

    ASSERT_TRUE(RunMessagesUntil([&] { return ends.size() == 2; }));
    ASSERT_TRUE(RunPostedMessages());
    ASSERT_EQ(2u, ends.size());
    std::vector<MidiMessage> twice = ShortTuneNotes;
    twice.insert(twice.end(), ShortTuneNotes.begin(), ShortTuneNotes.end());
    EXPECT_EQ(ShortTuneNotes, ends[0]);
    EXPECT_EQ(twice, ends[1]);
}

TEST_F(MciControlWithSink, TheControlMayGoInsideItsHandlerAndTheSequencerStays)
{
    std::unique_ptr<TunePlayer> control = win32::Win32Session().CreateTunePlayer();
    bool ended = false;
    control->OnEnd([&] {
        ended = true;
        control.reset();
    });
    start(*control, shortTune());
    ASSERT_TRUE(RunMessagesUntil([&] { return ended; }));
    EXPECT_EQ(nullptr, control);
    ASSERT_TRUE(RunPostedMessages());
    EXPECT_NE(nullptr, ::GetModuleHandleW(L"mciseq.dll"));
}

// The sequencer reports a tune stopped before its end as well, under another
// code: that tune has not ended, and the show must not start it again. A
// short tune played meanwhile to its end bounds the wait.
TEST_F(MciControlWithSink, ATuneStoppedBeforeItsEndReportsNoEnd)
{
    const std::string longTune = utf8(m_folder.write(L"long.mid", LongTune));
    struct Row {
        const char* name;
        std::function<void(TunePlayer&)> stop;
    };
    const Row rows[] = {
        { "closed", [](TunePlayer& control) { control.Close(); } },
        { "opened again", [&](TunePlayer& control) { control.Open(longTune); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MidiSinkRecord record(m_folder.path() / L"record.txt");
        RecordingControl stopped;
        start(*stopped.control, longTune);
        row.stop(*stopped.control);
        RecordingControl music;
        start(*music.control, shortTune());
        ASSERT_TRUE(RunMessagesUntil([&] { return music.ends > 0; }));
        ASSERT_TRUE(RunPostedMessages());
        EXPECT_EQ(0, stopped.ends);
    }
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
        std::filesystem::copy_file(win32::ToUtf16(shortTune()), tune);
        const MidiSinkRecord record(m_folder.path() / L"record.txt");
        RecordingControl music;
        start(*music.control, utf8(tune));
        ASSERT_TRUE(RunMessagesUntil([&] { return music.ends > 0; }));
        EXPECT_EQ(1, music.ends);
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
        ASSERT_TRUE(RunMessagesUntil([&] { return music.ends > 0; }));
        ASSERT_TRUE(RunPostedMessages());
        EXPECT_EQ(0, empty.ends);
    }
}

}

}
