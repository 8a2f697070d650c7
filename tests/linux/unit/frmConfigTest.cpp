/*
 * Drives the settings dialog through the fixture's fake system and checks what each way of closing
 * the dialog records and stores. Each table row restarts the program, may store an entry, and
 * opens the dialog. The recorded calls are cleared just before the action under test, so the
 * expected lists hold only that action's calls. The stored entry maps to one of the check box's
 * three states. OK writes the box back as text and asks to end, Cancel ends without writing, and
 * the close box does neither, while a last test reruns the program as the show to read back what
 * the dialog wrote.
 */
#include "tests/linux/unit/ConfigFixture.h"

namespace korimbo {

using namespace core;
using namespace qt;

namespace {

using ConfigDialog = ConfigFixture;

// The single call expected when a stored entry can't be shown in the box and the dialog refuses to
// open.
const std::string NoOptions = "MsgBox(This screensaver has no configuration options|SCRNSAVE:Korimbo)";

TEST_F(ConfigDialog, LoadsTheStoredStateAndOkWritesIt)
{
    // One case: the stored text (empty means no entry at all), the state the box must open in, how
    // many clicks the user makes, and the text OK must then write.
    struct Row {
        const char* name;
        std::optional<std::string> stored;
        Qt::CheckState opensAs;
        int clicks;
        const char* written;
    };
    // Worked case: stored "1.5" rounds half to even to 2, which opens grayed, and OK on grayed
    // writes "0". A click on grayed goes straight to checked, so one click there writes "1".
    const Row rows[] = {
        { "no entry opens checked and OK writes 1", std::nullopt, Qt::Checked, 0, "1" },
        { "0 stays 0", "0", Qt::Unchecked, 0, "0" },
        { "1 cleared by the user writes 0", "1", Qt::Checked, 1, "0" },
        { "0 checked by the user writes 1", "0", Qt::Unchecked, 1, "1" },
        { "1 clicked twice is written unchanged", "1", Qt::Checked, 2, "1" },
        { "2 opens grayed and OK writes 0", "2", Qt::PartiallyChecked, 0, "0" },
        { "a click on grayed checks, never grays", "2", Qt::PartiallyChecked, 1, "1" },
        { "the usual numeric text: blanks and hex", " &H1 ", Qt::Checked, 0, "1" },
        { "a fraction rounds half to even, to grayed", "1.5", Qt::PartiallyChecked, 0, "0" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        if (row.stored)
            store(*row.stored);
        frmConfigWindow* dialog = openSettings();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(row.opensAs, chkPlaySound(*dialog)->checkState());
        EXPECT_TRUE(chkPlaySound(*dialog)->isEnabled());
        for (int click = 0; click < row.clicks; ++click)
            clickBox(*dialog);
        // Clearing here keeps the opening calls and the clicks out of the comparison, so the list
        // holds only the write and the end that OK causes.
        sys->calls.clear();
        QTest::mouseClick(btnOK(*dialog), Qt::LeftButton);
        const std::vector<std::string> expected { ("WriteSetting(" + std::string(row.written) + ")"),
            "EndNow" };
        EXPECT_EQ(expected, sys->calls);
        EXPECT_EQ(std::optional<std::string>(row.written), stored());
        // Even a row that opened grayed must show a two-state value once OK has written.
        EXPECT_NE(Qt::PartiallyChecked, chkPlaySound(*dialog)->checkState()) << "the box shows the change";
    }
}

TEST_F(ConfigDialog, AnEntryTheBoxCannotHoldShowsNoOptionsInstead)
{
    // Each is either no whole number for the numeric conversion (letters, empty, an inner blank)
    // or a number outside 0 to 2 once converted; "2.6" rounds to 3, for instance.
    const char* rows[] = { "3", "abc", "-1", "40000", "", "2.6", "1 1" };
    for (const char* text : rows) {
        SCOPED_TRACE(std::string("stored \"") + text + '"');
        restart();
        store(text);
        // A refused entry opens no dialog, shows only the message, and leaves the stored text
        // exactly as it was.
        EXPECT_EQ(nullptr, openSettings());
        EXPECT_EQ(std::vector<std::string> { NoOptions }, sys->calls);
        EXPECT_EQ(std::optional<std::string>(text), stored()) << "nothing is written";
    }
}

TEST_F(ConfigDialog, CancelAndTheCloseBoxWriteNothing)
{
    struct Row {
        const char* name;
        void (*act)(frmConfigWindow&);
        // Whether the action must record EndNow; only the close box must not.
        bool ends;
    };
    const Row rows[] = {
        { "Cancel clicked", [](frmConfigWindow& d) { QTest::mouseClick(btnCancel(d), Qt::LeftButton); }, true },
        { "Enter on the focused Cancel", [](frmConfigWindow& d) {
             btnCancel(d)->setFocus();
             pressKey(Qt::Key_Return);
         }, true },
        { "Space on the focused Cancel", [](frmConfigWindow& d) {
             btnCancel(d)->setFocus();
             pressKey(Qt::Key_Space);
         }, true },
        { "the close box", [](frmConfigWindow& d) { d.close(); }, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        store("1");
        frmConfigWindow* dialog = openSettings();
        ASSERT_NE(nullptr, dialog);
        // The click makes the box differ from the stored "1", so any stray write would show up as
        // "0".
        clickBox(*dialog);
        sys->calls.clear();
        row.act(*dialog);
        EXPECT_EQ(row.ends ? std::vector<std::string> { "EndNow" } : std::vector<std::string> {}, sys->calls);
        EXPECT_EQ(std::optional<std::string>("1"), stored());
        // The Cancel paths record EndNow but leave the window showing here, while the close box
        // hides it without recording EndNow.
        EXPECT_EQ(row.ends, dialog->isVisible()) << "the close box closes the window";
    }
}

TEST_F(ConfigDialog, EnterOnAnythingButCancelActsAsOk)
{
    struct Row {
        const char* name;
        QWidget* (*focus)(frmConfigWindow&);
        bool spaceFirst;
        Qt::Key key;
        const char* written;
    };
    // The widgets that take focus in turn; Cancel is left out because Enter there cancels instead.
    const auto box = [](frmConfigWindow& d) -> QWidget* { return chkPlaySound(d); };
    const auto picture = [](frmConfigWindow& d) -> QWidget* { return Picture1(d); };
    const auto ok = [](frmConfigWindow& d) -> QWidget* { return btnOK(d); };
    const Row rows[] = {
        { "check box, Return", box, false, Qt::Key_Return, "1" },
        { "check box cleared with Space, then Return", box, true, Qt::Key_Return, "0" },
        { "check box, keypad Enter", box, false, Qt::Key_Enter, "1" },
        { "picture, Return", picture, false, Qt::Key_Return, "1" },
        { "OK, Return", ok, false, Qt::Key_Return, "1" },
        { "OK, Space", ok, false, Qt::Key_Space, "1" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        frmConfigWindow* dialog = openSettings();
        ASSERT_NE(nullptr, dialog);
        row.focus(*dialog)->setFocus();
        // Guards that the key reaches the intended widget; if focus failed to move, the row would
        // silently test another widget.
        ASSERT_EQ(row.focus(*dialog), QApplication::focusWidget());
        // Space on the focused box clears its default checked state, so the Return that follows
        // writes "0".
        if (row.spaceFirst)
            pressKey(Qt::Key_Space);
        sys->calls.clear();
        pressKey(row.key);
        EXPECT_EQ((std::vector<std::string> { std::string("WriteSetting(") + row.written + ")", "EndNow" }), sys->calls);
    }
}

TEST_F(ConfigDialog, EscapeIsBoundToNothing)
{
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    sys->calls.clear();
    // Escape goes to each focusable widget in turn; none may close the dialog or record any call.
    for (QWidget* focus : std::initializer_list<QWidget*> { btnOK(*dialog), Picture1(*dialog), btnCancel(*dialog),
             chkPlaySound(*dialog) }) {
        focus->setFocus();
        pressKey(Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible()) << focus->objectName().toStdString();
    }
    EXPECT_TRUE(sys->calls.empty()) << sys->callList();
}

TEST_F(ConfigDialog, TheShowReadsWhatTheDialogWrote)
{
    store("1");
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    clickBox(*dialog);
    QTest::mouseClick(btnOK(*dialog), Qt::LeftButton);
    ASSERT_EQ("0", sys->settings[musicKey("Korimbo Screensaver")]);

    // Unloading the forms and resetting the program state give the show a fresh start, with only
    // the stored settings carried over.
    forms.UnloadAll();
    core::Program = {};
    sys->command = "/s";
    core::Main(forms);
    // Command "/s" runs the show, seen as run mode 1, and the show must read the "0" the dialog
    // wrote rather than a default.
    EXPECT_EQ(1, core::Program.RunMode);
    EXPECT_EQ(0, core::Program.PlayMusic);
}

TEST_F(ConfigDialog, TheLinkOpensOurAddressAndTheDialogStays)
{
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    sys->calls.clear();
    QTest::mouseClick(Label2(*dialog), Qt::LeftButton);
    EXPECT_EQ(std::vector<std::string> { "OpenAddress(https://korimbo.example.org/)" }, sys->calls);
    // The page is opened with the dialog's own window as owner, and the dialog stays open
    // afterwards.
    EXPECT_EQ(static_cast<WindowId>(dialog->winId()), sys->addressOwner);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QStringLiteral("www.korimbo.example.org"), Label2(*dialog)->text());

    sys->calls.clear();
    // The other labels take clicks too, but must not open anything.
    QTest::mouseClick(Label3(*dialog), Qt::LeftButton);
    QTest::mouseClick(Label1Of(*dialog), Qt::LeftButton);
    EXPECT_TRUE(sys->calls.empty()) << "only the link opens the page";
}

TEST_F(ConfigDialog, AFailedWriteGoesToTheReportAndKeepsTheOldValue)
{
    store("0");
    sys->settingsWritable = false;
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    clickBox(*dialog);
    sys->calls.clear();
    // With writes refused, OK records the attempt and then the report of the failure instead of
    // EndNow, and the old "0" stays stored.
    QTest::mouseClick(btnOK(*dialog), Qt::LeftButton);
    EXPECT_EQ((std::vector<std::string> { "WriteSetting(1)", "ReportUnhandled(75)" }), sys->calls);
    EXPECT_EQ(std::optional<std::string>("0"), stored());
}

}

}
