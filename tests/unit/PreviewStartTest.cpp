/*
 * Tests starting preview mode from "/p" and a host window's number against the fake platform
 * `sys`. The fake records each platform call as a string in `sys->calls` and answers only for the
 * windows in `sys->hostWindows`. Each case resets the program, sets the command line, runs
 * SSaver1::Main and checks Program's fields and the recorded calls. WindowLog writes the preview
 * window's creation and showing into the same list, so window events and platform calls can be
 * checked in one order.
 */
#include "frmPreview/frmPreview.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QEvent>

#include <optional>

using namespace platform;

namespace {

using PreviewStart = ProgramFixture;

// The host's client area in pixels; it reappears as the 152 and 112 of the expected SetWindowPos
// calls.
constexpr QSize HostSize { 152, 112 };

TEST_F(PreviewStart, HandleTable)
{
    struct Row {
        const char* command;
        std::optional<std::int32_t> host; // nothing: a failure, with no window
    };
    // A colon, upper case and extra spaces are accepted, but the character right after "/p" is
    // skipped, so "/p1234" gives 234. 2147483648 is one past the largest int32 and fails just as
    // text does.
    const Row rows[] = {
        { "/p 1234", 1234 },
        { "/p:1234", 1234 },
        { "/P 1234", 1234 },
        { "/p1234", 234 },
        { "/p  1234", 1234 },
        { "/p 1234 ", 1234 },
        { "/p 2147483647", 2147483647 },
        { "/p", std::nullopt },
        { "/p ", std::nullopt },
        { "/p abc", std::nullopt },
        { "/p 12ab", std::nullopt },
        { "/p 2147483648", std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("command \"") + row.command + "\"");
        // Loaded forms, Program and the fake's record outlive a run of Main, so each row starts
        // unloaded, from a default Program and an empty record.
        SSaver1::UnloadAll();
        SSaver1::Program = {};
        sys->calls.clear();
        sys->command = QString::fromLatin1(row.command);
        // Only a handle that parses gets a host window, so a failing row has no window to fall
        // back on.
        if (row.host)
            sys->hostWindows[static_cast<HWND>(*row.host)] = HostSize;
        SSaver1::Main();
        // The run mode is preview even when the handle fails.
        EXPECT_EQ(SSaver1::RunModePreview, SSaver1::Program.RunMode);
        if (row.host) {
            EXPECT_EQ(*row.host, SSaver1::Program.PreviewHost);
            EXPECT_TRUE(sys->calls.contains(QStringLiteral("GetClientRect(%1)").arg(*row.host)));
            EXPECT_TRUE(sys->calls.contains(QStringLiteral("SetParent(%1)").arg(*row.host)));
        } else {
            EXPECT_EQ(0, SSaver1::Program.PreviewHost);
            EXPECT_FALSE(frmPreview::IsLoaded());
            // A bad handle must reach no platform call at all, not even a size query.
            EXPECT_TRUE(sys->calls.isEmpty()) << sys->calls.join(u' ').toStdString();
            EXPECT_FALSE(SSaver1::AnyWindowShown()) << "the program would not end";
        }
    }
}

// Puts what happens to the preview window into the platform's record of
// calls, so that one list shows the order of both.
class WindowLog final : public QObject {
public:
    explicit WindowLog(QStringList& calls)
        : m_calls(calls)
    {
        // Installed on the application, the filter sees events for every object, and it keeps only
        // those of the preview form.
        qApp->installEventFilter(this);
    }
    ~WindowLog() override { qApp->removeEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (dynamic_cast<frmPreview*>(watched)) {
            if (event->type() == QEvent::WinIdChange)
                m_calls << QStringLiteral("window created");
            if (event->type() == QEvent::Show)
                m_calls << QStringLiteral("window shown");
        }
        return false;
    }

    // Held by reference, so the list it writes into must outlive the log.
    QStringList& m_calls;
};

TEST_F(PreviewStart, CallsComeInOrderAndOnlyThePlatformShowsTheWindow)
{
    sys->command = QStringLiteral("/p 1234");
    sys->hostWindows[1234] = HostSize;
    const WindowLog log(sys->calls);
    SSaver1::Main();

    // The window exists before the host is asked for its size. Its style is read and replaced
    // before SetParent, and it is sized to the host's 152 by 112 last. No "window shown" entry is
    // expected.
    const QStringList expected {
        QStringLiteral("window created"),
        QStringLiteral("GetClientRect(1234)"),
        QStringLiteral("GetWindowLongA(-16)"),
        QStringLiteral("SetWindowLongA(-16,1073741824)"),
        QStringLiteral("SetParent(1234)"),
        QStringLiteral("SetWindowLongA(-8,1234)"),
        QStringLiteral("SetWindowPos(0,0,0,152,112,0x54)"),
    };
    EXPECT_EQ(expected, sys->calls);
    // The fake places nothing: had the program shown the window itself, it
    // would be on the screen before it is in its host.
    EXPECT_FALSE(frmPreview::Instance().isVisible());
    EXPECT_EQ(0, SSaver1::Program.PreviewRect.left);
    EXPECT_EQ(0, SSaver1::Program.PreviewRect.top);
    EXPECT_EQ(HostSize.width(), SSaver1::Program.PreviewRect.right);
    EXPECT_EQ(HostSize.height(), SSaver1::Program.PreviewRect.bottom);
    EXPECT_EQ(WS_CHILD, SSaver1::Program.PreviewStyle);
}

TEST_F(PreviewStart, TheWindowFollowsTheAreaUpToTheScreensSize)
{
    struct Row {
        const char* name;
        QSize area;
        QSize window;
    };
    // The window is capped at the screen, 1024 by 768 here, in each dimension separately, so 5000
    // by 112 gives 1024 by 112.
    const Row rows[] = {
        { "the usual area", HostSize, HostSize },
        { "as large as the screen", { 1024, 768 }, { 1024, 768 } },
        { "wider than the screen", { 5000, 112 }, { 1024, 112 } },
        { "taller than the screen", { 152, 5000 }, { 152, 768 } },
        { "as large as X coordinates reach", { 32767, 32767 }, { 1024, 768 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SSaver1::UnloadAll();
        SSaver1::Program = {};
        sys->calls.clear();
        sys->command = QStringLiteral("/p 1234");
        sys->hostWindows[1234] = row.area;
        SSaver1::Main();
        // PreviewRect keeps the host's full size even where the window is capped.
        EXPECT_EQ(row.area.width(), SSaver1::Program.PreviewRect.right) << "the host's area as it is";
        EXPECT_EQ(row.area.height(), SSaver1::Program.PreviewRect.bottom);
        // The last call places the window at its capped size.
        EXPECT_EQ(QStringLiteral("SetWindowPos(0,0,0,%1,%2,0x54)").arg(row.window.width()).arg(row.window.height()),
            sys->calls.back());
    }

    // The platform passes each new size of the host's area on as it comes.
    frmPreview& preview = frmPreview::Instance();
    // Resizes after start go through the same cap, both in the widget's size and in its painted
    // image.
    const Row resizes[] = {
        { "grown past the screen", { 32767, 32767 }, { 1024, 768 } },
        { "shrunk", { 200, 150 }, { 200, 150 } },
        { "grown past the screen's width only", { 3000, 300 }, { 1024, 300 } },
    };
    for (const Row& row : resizes) {
        SCOPED_TRACE(row.name);
        preview.resize(row.area);
        EXPECT_EQ(row.window, preview.size());
        EXPECT_EQ(row.window, preview.grab().size()) << "what is painted";
    }
}

TEST_F(PreviewStart, TheDesktopsOwnWindowsAreRefusedAsAWindowThatDoesNotExist)
{
    constexpr HWND Root = 0x2a;
    constexpr HWND ManagersFrame = 0x400012;
    constexpr HWND Missing = 4321;
    struct Row {
        const char* name;
        HWND window;
        bool refused;
    };
    // The window manager's frame is in hostWindows, yet it is refused just like a handle with no
    // window at all.
    const Row rows[] = {
        { "a window that does not exist", Missing, true },
        { "the root window", Root, true },
        { "a window of the window manager", ManagersFrame, true },
        { "a program's window", 1234, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SSaver1::UnloadAll();
        SSaver1::Program = {};
        sys->calls.clear();
        sys->rootWindow = Root;
        sys->windowManagerWindows = { ManagersFrame };
        // Each of them but the missing one has an area to draw in.
        sys->hostWindows = { { 1234, HostSize }, { ManagersFrame, HostSize } };
        sys->command = QStringLiteral("/p %1").arg(row.window);
        SSaver1::Main();
        EXPECT_EQ(SSaver1::RunModePreview, SSaver1::Program.RunMode);
        // A refused handle is still recorded as PreviewHost.
        EXPECT_EQ(static_cast<std::int32_t>(row.window), SSaver1::Program.PreviewHost);
        EXPECT_EQ(!row.refused, sys->calls.contains(QStringLiteral("SetParent(%1)").arg(row.window)));
        EXPECT_EQ(!row.refused, sys->calls.contains(QStringLiteral("SetWindowPos(0,0,0,152,112,0x54)")));
        // A refusal is silent: none of the three reporting calls appears in the record.
        for (const char* report : { "Refuse(", "MsgBox(", "ReportUnhandled(" })
            EXPECT_TRUE(sys->calls.filter(QLatin1String(report)).isEmpty()) << sys->calls.join(u' ').toStdString();
    }
}

}
