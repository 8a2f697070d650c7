/*
 * Tests the multimedia control that the session creates, driving it through its file name, its
 * notify flag and its command, and collecting the codes its done handler receives. A report is
 * expected only after the command has returned, and it arrives through the thread's message loop,
 * so each test runs posted messages before it looks at the codes. Faults such as a missing file or
 * a file that holds no tune must give no report and no exception. A handler may also destroy the
 * control that is calling it.
 */
#include "MessageLoop.h"
#include "TestFolder.h"
#include "windows/platform/Utf16.h"
#include "windows/platform/Win32Session.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

using platform::MMControl;

namespace {

// The smallest tune: one track with one short note.
const std::string Tune("MThd\0\0\0\6\0\0\0\1\0\x60"
                       "MTrk\0\0\0\x0c\0\x90\x3c\x40\x60\x80\x3c\0\0\xff\x2f\0",
    34);

// setFileName takes UTF-8, and the test folder's name holds a non-ASCII letter, which this
// conversion must keep.
std::string utf8(const std::filesystem::path& path) { return platform::FromUtf16(path.wstring()); }

// A control from the session, as the show gets it, that records its reports.
struct RecordingControl {
    // The handler captures this, so a RecordingControl must stay where it was built for as long as
    // its control lives.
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
    // One control serves every row, so each Play or Close runs against whatever state the failed
    // command before it left behind.
    RecordingControl music;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        music.control->setFileName(row.file);
        music.control->setNotify(true);
        EXPECT_NO_THROW(music.control->setCommand(row.command));
        // RunPostedMessages runs before the check, so a report that was merely posted would show
        // up in codes too.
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
        // Notify is set again before each command because it holds for one command only.
        music.control->setNotify(true);
        music.control->setCommand(command);
        EXPECT_EQ(before, music.codes.size()) << "reported inside the command";
        // ASSERT ends the test if no report arrives, since the slice compared below would then be
        // empty.
        ASSERT_TRUE(RunMessagesUntil([&] { return music.codes.size() > before; }));
        EXPECT_EQ((std::vector<std::int16_t> { MMControl::NotifySuccessful }),
            std::vector<std::int16_t>(music.codes.begin() + before, music.codes.end()));
    }

    // Notify holds for one command only.
    music.control->setCommand("Open");
    // Neither command here has notify set, so the count must stay at the four reports from the
    // loop above.
    music.control->setCommand("Close");
    ASSERT_TRUE(RunPostedMessages());
    EXPECT_EQ(4u, music.codes.size());
}

// The handler resets the only owner of the control while that control is still delivering its
// report; afterwards the MCI sequencer module must still be loaded in the process.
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

}
