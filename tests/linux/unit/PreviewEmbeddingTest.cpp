// The parts of the real embedding that need no X server: on the tests'
// offscreen platform no foreign window exists, so every host is refused.

#include "core/RuntimeError.h"
#include "linux/x11/X11HostWindows.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace korimbo {

using namespace core;
using namespace qt;

namespace {

// An arbitrary host id; the first test expects every call on it to throw.
constexpr WindowId SomeHost = 1234;
// Far above any id the offscreen platform hands out.
constexpr WindowId NotOurs = 0xfffffff0;

TEST(PreviewEmbedding, WithoutAnXServerEveryHostIsRefusedAtTheFirstCall)
{
    X11HostWindows embedding;
    QWidget window;
    // Asking for winId creates the native window, so windowHandle() is not null when it is checked
    // below.
    const auto ours = static_cast<WindowId>(window.winId());
    WindowRect rect { 1, 2, 3, 4 };
    EXPECT_THROW(embedding.GetClientRect(SomeHost, rect), RuntimeError);
    // The rectangle starts as 1, 2, 3, 4, so a left still at 1 shows that GetClientRect threw
    // before writing into it.
    EXPECT_EQ(1, rect.left) << "a refused call changed the rectangle";
    EXPECT_THROW(embedding.IsDesktopWindow(SomeHost), RuntimeError);
    EXPECT_THROW(embedding.ScreenSizeOf(SomeHost), RuntimeError);
    EXPECT_THROW(embedding.SetParent(ours, SomeHost), RuntimeError);
    // After the refused SetParent, the widget's window still has no parent.
    EXPECT_EQ(nullptr, window.windowHandle()->parent());
}

TEST(PreviewEmbedding, WindowsNotOursAreLeftAlone)
{
    X11HostWindows embedding;
    // Calls on an id that is no window of this process return 0 instead of throwing.
    EXPECT_EQ(0u, embedding.SetParent(NotOurs, SomeHost));
    EXPECT_EQ(0, embedding.SetWindowPos(NotOurs, 0, 0, 0, 152, 112, Placement::Show));
}

TEST(PreviewEmbedding, StylesAreRememberedPerWindow)
{
    X11HostWindows embedding;
    // An unset style reads 0, and SetWindowLongA returns the value it replaces: 0 first, then
    // ChildWindowStyle.
    EXPECT_EQ(0, embedding.GetWindowLongA(1, WindowLong::Style));
    EXPECT_EQ(0, embedding.SetWindowLongA(1, WindowLong::Style, ChildWindowStyle));
    EXPECT_EQ(ChildWindowStyle, embedding.SetWindowLongA(1, WindowLong::Style, ChildWindowStyle | 1));
    EXPECT_EQ(ChildWindowStyle | 1, embedding.GetWindowLongA(1, WindowLong::Style));
    // The style stored for window 1 does not leak to window 2.
    EXPECT_EQ(0, embedding.GetWindowLongA(2, WindowLong::Style));
}

TEST(PreviewEmbedding, PlacingShowsOnlyWhenAsked)
{
    struct Row {
        const char* name;
        Placement flags;
        bool shown;
    };
    const Row rows[] = {
        { "show, no z-order, no activation", Placement::KeepZOrder | Placement::NoActivate | Placement::Show, true },
        { "place only", Placement::KeepZOrder | Placement::NoActivate, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh embedding and window per row, so one row's visibility cannot carry into the
        // next.
        X11HostWindows embedding;
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        EXPECT_EQ(1, embedding.SetWindowPos(static_cast<WindowId>(window.winId()), 0, 0, 0, 152, 112, row.flags));
        EXPECT_EQ(QSize(152, 112), window.size());
        // Both rows resize to 152x112 and return 1, but the window becomes visible only when
        // Placement::Show is among the flags.
        EXPECT_EQ(row.shown, window.isVisible());
    }
}

}

}
