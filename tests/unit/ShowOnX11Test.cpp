// On an X11 screen the X server draws the show's picture from pictures it
// keeps. What the screen shows after each tick, after caption changes and
// after the server lost part of the window must be what painting the window
// afresh gives. ctest runs these tests in an Xvfb of their own once per scale
// factor (QT_SCALE_FACTOR 1, 1.25 and 2) on a 24-bit screen, where the server
// draws at whole factors and Qt at 1.25, and on a 16-bit screen, where Qt
// draws; without an X11 display they are skipped.

#include "frmScreensaver/frmScreensaver.h"
#include "platform/linux/ToolkitX11.h"
#include "qt/CoreTypes.h"
#include "support/PixelChecks.h"
#include "support/ProgramFixture.h"
#include "unit/Controls.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two background changes, whenever the activation comes.
constexpr int Ticks = 450;
constexpr int CheckEvery = 15;
constexpr int CaptionEvery = 100;
constexpr int WaitMs = 20000;
constexpr int TrueColourDepth = 24;

// The X server's child windows of `window`.
std::vector<xcb_window_t> childWindows(WId window)
{
    xcb_connection_t* c = platform::ToolkitX11Connection();
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(window)), nullptr), &std::free);
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return { children, children + xcb_query_tree_children_length(tree.get()) };
}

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

class ShowOnX11 : public ProgramFixture {
protected:
    frmScreensaver& show = frmScreensaver::Instance();

    void SetUp() override
    {
        if (!platform::ToolkitX11Connection())
            GTEST_SKIP() << "needs an X11 display";
        sys->screenPixels = FromQt(QGuiApplication::primaryScreen()->size());
        show.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&show, WaitMs));
        const qreal scale = show.devicePixelRatio();
        ASSERT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(), scale);
        ASSERT_TRUE(show.rect().contains(picBG(show).geometry())) << "the screen is too small to show the frame";
        const bool serverDraws = scale == std::floor(scale) && show.screen()->depth() == TrueColourDepth;
        ASSERT_EQ(serverDraws ? 1u : 0u, childWindows(show.winId()).size())
            << "the server draws the picture, in a window of its own, at whole scale factors on 24-bit screens only";
    }

    // The window that shows the picture: the server's inside the show's, or
    // the show's own.
    xcb_window_t pictureWindow() const
    {
        const std::vector<xcb_window_t> server = childWindows(show.winId());
        return server.empty() ? static_cast<xcb_window_t>(show.winId()) : server.front();
    }

    QImage onScreen() const
    {
        return show.screen()->grabWindow(show.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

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
        const auto picture = SSaver1::Program.Show.PictureIndex;
        show.logic().Timer1_Timer();
        if (tick % CheckEvery == 0 || SSaver1::Program.Show.PictureIndex != picture)
            expectFullRepaint("tick " + std::to_string(tick));
        if (tick % CaptionEvery == 0)
            show.logic().Timer2_Timer();
    }
    EXPECT_GE(SSaver1::Program.Show.PictureIndex, 2) << "two background changes";
    EXPECT_GE(SSaver1::Program.Show.CaptionIndex, 4) << "four caption changes";
}

TEST_F(ShowOnX11, WhatAnotherWindowCoveredIsShownAgain)
{
    for (int tick = 1; tick <= CheckEvery; ++tick)
        show.logic().Timer1_Timer();
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    cover.setPalette(QPalette(Qt::green));
    cover.setAutoFillBackground(true);
    cover.setGeometry(picBG(show).geometry().adjusted(40, 40, -40, -40));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover, WaitMs));
    const QPoint middle = (cover.geometry().center() - show.geometry().topLeft()) * show.devicePixelRatio();
    const QRgb green = cover.palette().color(QPalette::Window).rgb();
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen().pixel(middle) == green; }, WaitMs)) << "the cover shows on the picture";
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

}
