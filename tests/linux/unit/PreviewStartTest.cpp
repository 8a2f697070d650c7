/*
 * Checks how core::Main starts the preview for "/p 1234" against the fake platform. WindowLog
 * writes the preview window's creation and showing into the same list as the fake's recorded
 * calls, so one list gives the order of both. The first test expects creation first, then the
 * host's client rect, the style read and write, reparenting and placement. It also checks that the
 * window stays hidden and that the program records the host's area and the child style. The second
 * test checks that the host's area is recorded as given while the window's size is capped per
 * axis, both at start and on later resizes.
 */
#include "linux/frmPreview/frmPreviewWindow.h"
#include "linux/qt/Conversions.h"
#include "tests/linux/unit/ProgramFixture.h"

#include <QApplication>
#include <QEvent>

#include <optional>

namespace korimbo {

using namespace core;
using namespace qt;

namespace {

using PreviewStart = ProgramFixture;

// Serves both as the fake host's client area and as the window size expected for it.
constexpr QSize HostSize { 152, 112 };

// Puts what happens to the preview window into the platform's record of
// calls, so that one list shows the order of both.
class WindowLog final : public QObject {
public:
    explicit WindowLog(std::vector<std::string>& calls)
        : m_calls(calls)
    {
        // The filter is application-wide and installed before core::Main, so it catches the
        // window's creation; the destructor removes it because qApp outlives the log.
        qApp->installEventFilter(this);
    }
    ~WindowLog() override { qApp->removeEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only events of preview windows are logged; returning false lets every event go on to its
        // target.
        if (dynamic_cast<frmPreviewWindow*>(watched)) {
            if (event->type() == QEvent::WinIdChange)
                m_calls.push_back("window created");
            if (event->type() == QEvent::Show)
                m_calls.push_back("window shown");
        }
        return false;
    }

    std::vector<std::string>& m_calls;
};

TEST_F(PreviewStart, CallsComeInOrderAndOnlyThePlatformShowsTheWindow)
{
    sys->command = "/p 1234";
    // Main reads the command and looks up host 1234 in the fake's table of hosts.
    sys->hostWindows[1234] = FromQt(HostSize);
    const WindowLog log(sys->calls);
    core::Main(forms);

    const std::vector<std::string> expected {
        "window created",
        "GetClientRect(1234)",
        "GetWindowLongA(-16)",
        "SetWindowLongA(-16,1073741824)",
        "SetParent(1234)",
        "SetWindowLongA(-8,1234)",
        "SetWindowPos(0,0,0,152,112,0x54)",
    };
    EXPECT_EQ(expected, sys->calls);
    // The fake places nothing: had the program shown the window itself, it
    // would be on the screen before it is in its host.
    EXPECT_FALSE(forms.Preview().isVisible());
    EXPECT_EQ(0, core::Program.PreviewRect.left);
    EXPECT_EQ(0, core::Program.PreviewRect.top);
    EXPECT_EQ(HostSize.width(), core::Program.PreviewRect.right);
    EXPECT_EQ(HostSize.height(), core::Program.PreviewRect.bottom);
    // PreviewRect is the host's client area from 0,0, so right and bottom equal its width and
    // height.
    EXPECT_EQ(ChildWindowStyle, core::Program.PreviewStyle);
}

TEST_F(PreviewStart, TheWindowFollowsTheAreaUpToTheScreensSize)
{
    struct Row {
        const char* name;
        QSize area;
        QSize window;
    };
    const Row rows[] = {
        { "the usual area", HostSize, HostSize },
        { "as large as the screen", { 1024, 768 }, { 1024, 768 } },
        { "wider than the screen", { 5000, 112 }, { 1024, 112 } },
        { "taller than the screen", { 152, 5000 }, { 152, 768 } },
        { "as large as X coordinates reach", { 32767, 32767 }, { 1024, 768 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row resets the forms, Program and the call list, so calls.back() is this row's
        // final placement.
        forms.UnloadAll();
        core::Program = {};
        sys->calls.clear();
        sys->command = "/p 1234";
        sys->hostWindows[1234] = FromQt(row.area);
        core::Main(forms);
        EXPECT_EQ(row.area.width(), core::Program.PreviewRect.right) << "the host's area as it is";
        EXPECT_EQ(row.area.height(), core::Program.PreviewRect.bottom);
        // Only the placed size is capped, per axis at 1024 by 768: 5000x112 places 1024x112, and
        // 32767x32767 places 1024x768.
        EXPECT_EQ(("SetWindowPos(0,0,0," + std::to_string(row.window.width()) + "," + std::to_string(row.window.height()) + ",0x54)"),
            sys->calls.back());
    }

    // The platform passes each new size of the host's area on as it comes.
    frmPreviewWindow& preview = forms.Preview();
    const Row resizes[] = {
        { "grown past the screen", { 32767, 32767 }, { 1024, 768 } },
        { "shrunk", { 200, 150 }, { 200, 150 } },
        { "grown past the screen's width only", { 3000, 300 }, { 1024, 300 } },
    };
    for (const Row& row : resizes) {
        SCOPED_TRACE(row.name);
        preview.resize(row.area);
        EXPECT_EQ(row.window, preview.size());
        // The grab checks the painted size as well as the widget's size: growing to 3000x300 gives
        // 1024x300.
        EXPECT_EQ(row.window, preview.grab().size()) << "what is painted";
    }
}


}

}
