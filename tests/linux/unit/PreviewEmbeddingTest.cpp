// The parts of the real embedding that need no X server: on the tests'
// offscreen platform no foreign window exists, so every host is refused.

#include "core/RuntimeError.h"
#include "linux/x11/X11HostWindows.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr HWND SomeHost = 1234;
// Far above any id the offscreen platform hands out.
constexpr HWND NotOurs = 0xfffffff0;

TEST(PreviewEmbedding, WithoutAnXServerEveryHostIsRefusedAtTheFirstCall)
{
    X11HostWindows embedding;
    QWidget window;
    const auto ours = static_cast<HWND>(window.winId());
    RECT rect { 1, 2, 3, 4 };
    EXPECT_THROW(embedding.GetClientRect(SomeHost, rect), RuntimeError);
    EXPECT_EQ(1, rect.left) << "a refused call changed the rectangle";
    EXPECT_THROW(embedding.IsDesktopWindow(SomeHost), RuntimeError);
    EXPECT_THROW(embedding.ScreenSizeOf(SomeHost), RuntimeError);
    EXPECT_THROW(embedding.SetParent(ours, SomeHost), RuntimeError);
    EXPECT_EQ(nullptr, window.windowHandle()->parent());
}

TEST(PreviewEmbedding, WindowsNotOursAreLeftAlone)
{
    X11HostWindows embedding;
    EXPECT_EQ(0u, embedding.SetParent(NotOurs, SomeHost));
    EXPECT_EQ(0, embedding.SetWindowPos(NotOurs, 0, 0, 0, 152, 112, SWP_SHOWWINDOW));
}

TEST(PreviewEmbedding, StylesAreRememberedPerWindow)
{
    X11HostWindows embedding;
    EXPECT_EQ(0, embedding.GetWindowLongA(1, GWL_STYLE));
    EXPECT_EQ(0, embedding.SetWindowLongA(1, GWL_STYLE, WS_CHILD));
    EXPECT_EQ(WS_CHILD, embedding.SetWindowLongA(1, GWL_STYLE, WS_CHILD | 1));
    EXPECT_EQ(WS_CHILD | 1, embedding.GetWindowLongA(1, GWL_STYLE));
    EXPECT_EQ(0, embedding.GetWindowLongA(2, GWL_STYLE));
}

TEST(PreviewEmbedding, PlacingShowsOnlyWhenAsked)
{
    struct Row {
        const char* name;
        std::uint32_t flags;
        bool shown;
    };
    const Row rows[] = {
        { "show, no z-order, no activation", SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW, true },
        { "place only", SWP_NOZORDER | SWP_NOACTIVATE, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        X11HostWindows embedding;
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        EXPECT_EQ(1, embedding.SetWindowPos(static_cast<HWND>(window.winId()), 0, 0, 0, 152, 112, row.flags));
        EXPECT_EQ(QSize(152, 112), window.size());
        EXPECT_EQ(row.shown, window.isVisible());
    }
}

}
