// On an X11 screen the X server draws the show's picture from pictures it
// keeps. What the screen shows after each tick, after caption changes and
// after the server lost part of the window must be what painting the window
// afresh gives, full screen and scaled down into a host's window. ctest runs
// these tests in an Xvfb of their own once per scale factor (QT_SCALE_FACTOR
// 1, 1.25, 1.5 and 2) on a 24-bit screen, where the server draws, and at 1
// and 1.25 on a 16-bit screen, where Qt draws; without an X11 display they
// are skipped.

#include "linux/frmHosted/frmHostedWindow.h"
#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/x11/ToolkitX11.h"
#include "linux/qt/Conversions.h"
#include "tests/linux/unit/PixelChecks.h"
#include "tests/linux/unit/ProgramFixture.h"
#include "tests/linux/unit/ServerWindows.h"
#include "tests/linux/unit/Controls.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QTest>

#include <string>
#include <vector>

namespace korimbo {

using namespace qt;

namespace {

// Two background changes, whenever the activation comes.
constexpr int Ticks = 450;
constexpr int CheckEvery = 15;
constexpr int CaptionEvery = 100;
constexpr int WaitMs = 20000;
constexpr int TrueColourDepth = 24;

// Where a host's window is, as the fake's host windows know it.
constexpr core::WindowId Host = 0x2e00004;

// Notes the server's request to repaint what a window lost: the last expose
// event of a series, once the program has read it. The filter installed last
// sees an event first, so the window's own handler has the event next.
class ExposureWatch final : public QAbstractNativeEventFilter {
public:
    explicit ExposureWatch(xcb_window_t window)
        : m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ExposureWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ExposureWatch(const ExposureWatch&) = delete;
    ExposureWatch& operator=(const ExposureWatch&) = delete;

    bool exposed() const { return m_exposed; }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & ~0x80) == XCB_EXPOSE) {
            const auto* expose = static_cast<const xcb_expose_event_t*>(message);
            m_exposed = m_exposed || (expose->window == m_window && expose->count == 0);
        }
        return false;
    }

    const xcb_window_t m_window;
    bool m_exposed = false;
};

bool serverDraws(const QScreen& screen) { return screen.depth() == TrueColourDepth; }

QImage onScreen(const QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

class ShowOnX11 : public ProgramFixture {
protected:
    frmScreensaverWindow& show = forms.Screensaver();

    void SetUp() override
    {
        if (!qt::ToolkitX11Connection())
            GTEST_SKIP() << "needs an X11 display";
        sys->screenPixels = FromQt(QGuiApplication::primaryScreen()->size());
        show.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&show, WaitMs));
        ASSERT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(), show.devicePixelRatio());
        ASSERT_EQ(show.devicePixelRatio(), scene(show).Scale()) << "the scene is laid out at the screen's ratio";
        ASSERT_TRUE(QRectF(show.rect()).contains(logical(show, scene(show).Box())))
            << "the screen is too small to show the frame";
        ASSERT_EQ(serverDraws(*show.screen()) ? 1u : 0u, childWindows(show.winId()).size())
            << "the server draws the picture, in a window of its own, on 24-bit screens only";
    }

    // The window that shows the picture: the server's inside the show's, or
    // the show's own.
    xcb_window_t pictureWindow() const
    {
        const std::vector<xcb_window_t> server = childWindows(show.winId());
        return server.empty() ? static_cast<xcb_window_t>(show.winId()) : server.front();
    }

    QImage onScreen() const { return korimbo::onScreen(show); }

    void expectFullRepaint(const std::string& when)
    {
        const QImage seen = onScreen();
        const QImage expected = paintedAfresh(show);
        EXPECT_TRUE(seen == expected) << when << ": " << differences(seen, expected);
    }
};

TEST_F(ShowOnX11, EachTickLeavesWhatAFullRepaintWould)
{
    for (int tick = 1; tick <= Ticks; ++tick) {
        const auto picture = core::Program.Show.PictureIndex;
        show.logic().Timer1_Timer();
        if (tick % CheckEvery == 0 || core::Program.Show.PictureIndex != picture)
            expectFullRepaint("tick " + std::to_string(tick));
        if (tick % CaptionEvery == 0)
            show.logic().Timer2_Timer();
    }
    EXPECT_GE(core::Program.Show.PictureIndex, 2) << "two background changes";
    EXPECT_GE(core::Program.Show.CaptionIndex, 4) << "four caption changes";
}

TEST_F(ShowOnX11, WhatAnotherWindowCoveredIsShownAgain)
{
    for (int tick = 1; tick <= CheckEvery; ++tick)
        show.logic().Timer1_Timer();
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    cover.setPalette(QPalette(Qt::green));
    cover.setAutoFillBackground(true);
    cover.setGeometry(logical(show, scene(show).Box()).toRect().adjusted(40, 40, -40, -40));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover, WaitMs));
    const QPoint middle = (cover.geometry().center() - show.geometry().topLeft()) * show.devicePixelRatio();
    const QRgb green = cover.palette().color(QPalette::Window).rgb();
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen().pixel(middle) == green; }, WaitMs))
        << "the cover shows on the picture";
    ExposureWatch watch(pictureWindow());
    cover.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.exposed(); }, WaitMs)) << "the server asks for what the cover hid";
    // The show's own timers run while the test waits: the caption tick
    // changes the caption (an activation its colour), and the next motion
    // tick paints it, so a look at the screen in between finds it a caption
    // behind a full repaint. A motion tick of the test's own paints every
    // change the show has made; and the screen is right then, or never.
    show.logic().Timer1_Timer();
    expectFullRepaint("after the cover went");
}

// The show scaled down into a host's window, a settings program's preview
// pane or XScreenSaver's window on a small screen, where the scene is laid
// out at a scale below 1.
class ShowOnX11ScaledDown : public ProgramFixture {
protected:
    void SetUp() override
    {
        if (!qt::ToolkitX11Connection())
            GTEST_SKIP() << "needs an X11 display";
    }

    // The show started for a host's window of `size`; the view that the host
    // would hold stands on the screen by itself.
    frmHostedWindow& startIn(QSize size)
    {
        forms.UnloadAll();
        core::Program = {};
        sys->command = "--window-id " + std::to_string(Host);
        sys->hostWindows[Host] = FromQt(size);
        core::RunHandler([this] { core::Main(forms); });
        frmHostedWindow& view = forms.Hosted();
        view.show();
        return view;
    }
};

TEST_F(ShowOnX11ScaledDown, EachTickLeavesWhatAFullRepaintWould)
{
    struct Row {
        const char* host;
        QSize size;
    };
    const Row rows[] = {
        { "a netbook's screen, as XScreenSaver's window", { 1024, 600 } },
        { "a window whose width leaves the last column partly covered", { 700, 500 } },
        { "a small preview pane", { 152, 112 } },
        { "a window whose height leaves the last row partly covered", { 500, 400 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.host);
        frmHostedWindow& view = startIn(row.size);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, WaitMs));
        ASSERT_LT(view.Scale(), 1) << "the scene is not scaled down";
        auto& show = forms.Screensaver();
        const bool server = serverDraws(*view.screen());
        ASSERT_EQ(server ? 1u : 0u, childWindows(view.winId()).size())
            << "the server draws the picture, in a window of its own, on 24-bit screens only";
        // The test ticks the show itself, so that the waits below find the
        // frame of the tick just made.
        const QSignalBlocker motion(Timer1(show));
        const QSignalBlocker captions(Timer2(show));
        // The server asks for the picture's own window to be drawn once it
        // shows, an event that may come after the view's exposure, so the
        // first frame is waited for. After that the server shows a tick's
        // frame at once, while Qt, where it draws, shows it through the
        // graphics view when the view next repaints, an event the wait runs.
        const auto frameShown = [&](int waitMs) {
            return QTest::qWaitFor([&] { return onScreen(view) == paintedAfresh(view); }, waitMs);
        };
        ASSERT_TRUE(frameShown(WaitMs)) << "the first frame shows";
        const auto firstPicture = core::Program.Show.PictureIndex;
        for (int tick = 1; tick <= Ticks && core::Program.Show.PictureIndex == firstPicture; ++tick) {
            const auto picture = core::Program.Show.PictureIndex;
            show.logic().Timer1_Timer();
            if (tick % CheckEvery == 0 || core::Program.Show.PictureIndex != picture) {
                EXPECT_TRUE(frameShown(server ? 0 : WaitMs))
                    << "tick " << tick << ": " << differences(onScreen(view), paintedAfresh(view));
            }
            if (tick % CaptionEvery == 0)
                show.logic().Timer2_Timer();
        }
        EXPECT_NE(firstPicture, core::Program.Show.PictureIndex) << "a background change";
    }
}

}

}
