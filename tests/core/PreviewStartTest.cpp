/*
 * Checks how core::Main handles a preview command line. CoreFixture supplies the fake system sys,
 * which records every call and holds the command text and the host windows. FakeForms stands in
 * for the program's forms. Each row resets the forms, core::Program and the recorded calls, runs
 * Main, then checks the run mode, the parsed host handle and which system calls were made.
 */
#include "tests/fakes/CoreFixture.h"
#include "tests/fakes/FakeForms.h"

#include <optional>

namespace korimbo {

using namespace core;
using namespace fakes;

namespace {

class PreviewStart : public CoreFixture {
protected:
    FakeForms forms;
};

// This is the client size each fake host window reports. The 152 by 112 reappears in the expected
// SetWindowPos call below.
constexpr core::Size HostSize { 152, 112 };

TEST_F(PreviewStart, HandleTable)
{
    struct Row {
        const char* command;
        std::optional<std::int32_t> host; // nothing: a failure, with no window
    };
    // The handle is read from the text after /p and one separator character, so /p1234 loses its
    // first digit and gives 234. Blanks around the handle are allowed. Text that fails the 32-bit
    // conversion, including 2147483648, leaves no host.
    const Row rows[] = {
        { "/p 1234", 1234 },
        { "/p:1234", 1234 },
        { "/P 1234", 1234 },
        { "/p1234", 234 },
        { "/p  1234", 1234 },
        { "/p 1234 ", 1234 },
        { "/p\u00e91234", 1234 }, // a separator of two bytes is still one character
        { "/p 2147483647", 2147483647 },
        { "/p", std::nullopt },
        { "/p ", std::nullopt },
        { "/p abc", std::nullopt },
        { "/p 12ab", std::nullopt },
        { "/p 2147483648", std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("command \"") + row.command + "\"");
        forms.UnloadAll();
        core::Program = {};
        sys->calls.clear();
        sys->command = row.command;
        if (row.host)
            sys->hostWindows[static_cast<WindowId>(*row.host)] = HostSize;
        core::Main(forms);
        EXPECT_EQ(core::RunModePreview, core::Program.RunMode);
        if (row.host) {
            EXPECT_EQ(*row.host, core::Program.PreviewHost);
            EXPECT_TRUE(sys->called(("GetClientRect(" + std::to_string(*row.host) + ")")));
            EXPECT_TRUE(sys->called(("SetParent(" + std::to_string(*row.host) + ")")));
        } else {
            EXPECT_EQ(0, core::Program.PreviewHost);
            EXPECT_FALSE(forms.previewLoaded);
            // A bad handle must end Main without a single system call and without loading the
            // preview form.
            EXPECT_TRUE(sys->calls.empty()) << sys->callList();
            EXPECT_FALSE(forms.AnyWindowShown()) << "the program would not end";
        }
    }
}

TEST_F(PreviewStart, TheDesktopsOwnWindowsAreRefusedAsAWindowThatDoesNotExist)
{
    // Root and ManagersFrame are the desktop's own windows. Missing appears in none of the fake's
    // tables.
    constexpr WindowId Root = 0x2a;
    constexpr WindowId ManagersFrame = 0x400012;
    constexpr WindowId Missing = 4321;
    struct Row {
        const char* name;
        WindowId window;
        bool refused;
    };
    const Row rows[] = {
        { "a window that does not exist", Missing, true },
        { "the root window", Root, true },
        { "a window of the window manager", ManagersFrame, true },
        { "a program's window", 1234, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        forms.UnloadAll();
        core::Program = {};
        sys->calls.clear();
        sys->rootWindow = Root;
        sys->windowManagerWindows = { ManagersFrame };
        // Each of them but the missing one has an area to draw in.
        sys->hostWindows = { { 1234, HostSize }, { ManagersFrame, HostSize } };
        sys->command = ("/p " + std::to_string(row.window));
        core::Main(forms);
        EXPECT_EQ(core::RunModePreview, core::Program.RunMode);
        // The handle is stored even when the window is refused. Refusal only skips SetParent and
        // SetWindowPos, and the loop below shows it raises no report, message box or
        // unhandled-error call.
        EXPECT_EQ(static_cast<std::int32_t>(row.window), core::Program.PreviewHost);
        EXPECT_EQ(!row.refused, sys->called(("SetParent(" + std::to_string(row.window) + ")")));
        EXPECT_EQ(!row.refused, sys->called("SetWindowPos(0,0,0,152,112,0x54)"));
        for (const char* report : { "Refuse(", "MsgBox(", "ReportUnhandled(" })
            EXPECT_TRUE(sys->callsWith(report).empty()) << sys->callList();
    }
}

}

}
