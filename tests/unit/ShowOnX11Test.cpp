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

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Two background changes, whenever the activation comes.
constexpr int Ticks = 450;
constexpr int CheckEvery = 15;
constexpr int CaptionEvery = 100;
constexpr int WaitMs = 5000;
constexpr int TrueColourDepth = 24;

// The X server's child windows of `window`.
int childWindows(WId window)
{
    xcb_connection_t* c = platform::ToolkitX11Connection();
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(window)), nullptr), &std::free);
    return tree ? xcb_query_tree_children_length(tree.get()) : -1;
}

class ShowOnX11 : public ProgramFixture {
protected:
    frmScreensaver& show = frmScreensaver::Instance();

    void SetUp() override
    {
        if (!platform::ToolkitX11Connection())
            GTEST_SKIP() << "needs an X11 display";
        sys->screenPixels = FromQt(QGuiApplication::primaryScreen()->size());
        show.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&show));
        const qreal scale = show.devicePixelRatio();
        ASSERT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(), scale);
        ASSERT_TRUE(show.rect().contains(picBG(show).geometry())) << "the screen is too small to show the frame";
        const bool serverDraws = scale == std::floor(scale) && show.screen()->depth() == TrueColourDepth;
        ASSERT_EQ(serverDraws ? 1 : 0, childWindows(show.winId()))
            << "the server draws the picture, in a window of its own, at whole scale factors on 24-bit screens only";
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen() != paintedAfresh(show); }, WaitMs)) << "the cover shows on the picture";
    cover.hide();
    // The screen is right once the exposure is handled, or never.
    if (!QTest::qWaitFor([&] { return onScreen() == paintedAfresh(show); }, WaitMs))
        expectFullRepaint("after the cover went");
}

}
