/*
 * Tests Win32HostWindows against real, hidden windows that it makes itself. It checks reading a
 * client area and window longs, restyling a popup as a child, reparenting it into a host and
 * placing it there, setting a top-level window's owner, refusing handles that name no window,
 * recognising the desktop window, and measuring the screen in pixels and twips. TestWindow makes
 * and destroys each window. goneWindow yields the id of a window that has already been destroyed.
 * placeInParent turns a window's screen rectangle into its parent's client coordinates, so a
 * placement can be checked against the numbers that were asked for.
 */
#include "core/RuntimeError.h"
#include "windows/platform/Win32HostWindows.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace korimbo {

using core::ChildWindowStyle;
using core::Placement;
using win32::Win32HostWindows;
using core::WindowLong;

namespace {

constexpr int HostWidth = 320;
constexpr int TwipsPerInch = 1440;
constexpr int HostHeight = 240;

// A hidden window of the test's own, destroyed with the object. A popup has
// no frame, so its client area is the whole window.
class TestWindow final {
public:
    // Uses the system's STATIC class with no parent and without WS_VISIBLE, so the window stays
    // hidden; if creation fails the handle is null, which the first test asserts against.
    TestWindow(int width, int height)
        : m_handle(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
              nullptr))
    {
    }
    // Copying is deleted so that two objects never destroy one handle.
    ~TestWindow() { ::DestroyWindow(m_handle); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND system() const { return m_handle; }
    // The HWND reinterpreted as the core::WindowId form that Win32HostWindows takes.
    core::WindowId handle() const { return reinterpret_cast<core::WindowId>(m_handle); }

private:
    HWND m_handle;
};

// A handle that named a window once.
core::WindowId goneWindow()
{
    const TestWindow window(1, 1);
    // The id is taken before the local window is destroyed on return, so the id that leaves names
    // no live window.
    return window.handle();
}

// The window's place in its parent's client area.
RECT placeInParent(HWND window)
{
    // GetWindowRect gives screen coordinates, and the RECT is mapped as its two corner POINTs; a
    // preview placed at 10,20 with size 200x150 comes out as 10,20,210,170.
    RECT place {};
    ::GetWindowRect(window, &place);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

TEST(Win32HostWindows, APreviewGoesIntoItsHostAsTheLogicPutsIt)
{
    const TestWindow host(HostWidth, HostHeight);
    const TestWindow preview(100, 100);
    ASSERT_TRUE(host.system() && preview.system());
    Win32HostWindows windows;

    core::WindowRect area;
    // A nonzero result means success; a frameless popup of 320x240 has a client area of exactly
    // that size.
    EXPECT_NE(0, windows.GetClientRect(host.handle(), area));
    EXPECT_EQ(0, area.left);
    EXPECT_EQ(0, area.top);
    EXPECT_EQ(HostWidth, area.right);
    EXPECT_EQ(HostHeight, area.bottom);

    const std::int32_t style = windows.GetWindowLongA(preview.handle(), WindowLong::Style);
    EXPECT_EQ(WS_POPUP, style & WS_POPUP);
    // WS_POPUP is swapped for ChildWindowStyle and every other style bit is kept; SetWindowLongA
    // must answer with the style it replaced.
    const std::int32_t childStyle = (style & ~WS_POPUP) | ChildWindowStyle;
    EXPECT_EQ(style, windows.SetWindowLongA(preview.handle(), WindowLong::Style, childStyle));
    EXPECT_EQ(childStyle, windows.GetWindowLongA(preview.handle(), WindowLong::Style));

    // The preview was made with no parent, so the parent it had before is the root window.
    EXPECT_EQ(windows.RootWindow(), windows.SetParent(preview.handle(), host.handle())) << "the earlier parent";
    EXPECT_EQ(host.system(), ::GetParent(preview.system()));
    // The id is compared as a 32-bit value, the form in which GetWindowLongA returns it.
    EXPECT_EQ(static_cast<std::int32_t>(host.handle()), windows.GetWindowLongA(preview.handle(), WindowLong::Parent));

    // x 10, y 20, width 200, height 150 give right 210 and bottom 170; the Show flag is what sets
    // the WS_VISIBLE checked below.
    EXPECT_NE(0, windows.SetWindowPos(preview.handle(), 0, 10, 20, 200, 150,
                     Placement::KeepZOrder | Placement::NoActivate | Placement::Show));
    const RECT place = placeInParent(preview.system());
    EXPECT_EQ(10, place.left);
    EXPECT_EQ(20, place.top);
    EXPECT_EQ(210, place.right);
    EXPECT_EQ(170, place.bottom);
    EXPECT_TRUE(::GetWindowLongW(preview.system(), GWL_STYLE) & WS_VISIBLE);
}

// The owner of a top-level window is a pointer-sized field that 32-bit calls
// cannot reach on 64-bit Windows.
TEST(Win32HostWindows, TheOwnerGoesThroughThePointerSizedField)
{
    const TestWindow owner(10, 10);
    const TestWindow owned(10, 10);
    Win32HostWindows windows;
    // The owned window has no parent, so writing Parent sets its owner, which is read back through
    // GW_OWNER.
    windows.SetWindowLongA(owned.handle(), WindowLong::Parent, static_cast<std::int32_t>(owner.handle()));
    EXPECT_EQ(owner.system(), ::GetWindow(owned.system(), GW_OWNER));
    EXPECT_EQ(static_cast<std::int32_t>(owner.handle()), windows.GetWindowLongA(owned.handle(), WindowLong::Parent));
}

TEST(Win32HostWindows, AHandleThatNamesNoWindowIsRefused)
{
    const TestWindow child(10, 10);
    Win32HostWindows windows;
    // Two ids that name no window: one of a destroyed window and zero.
    for (const core::WindowId bogus : { goneWindow(), core::WindowId { 0 } }) {
        SCOPED_TRACE(bogus);
        // The area is filled beforehand so that a refused call can be seen to leave it untouched,
        // with right still 3.
        core::WindowRect area { 1, 2, 3, 4 };
        EXPECT_THROW(windows.GetClientRect(bogus, area), core::RuntimeError);
        EXPECT_EQ(3, area.right);
        EXPECT_THROW(windows.ScreenSizeOf(bogus), core::RuntimeError);
        // Unlike the calls above, IsDesktopWindow answers false rather than throwing.
        EXPECT_FALSE(windows.IsDesktopWindow(bogus));
    }
    try {
        windows.SetParent(child.handle(), goneWindow());
        ADD_FAILURE() << "the child went into no window";
    } catch (const core::RuntimeError& error) {
        // The refusal carries number 5, and the child is left with no parent.
        EXPECT_EQ(5, error.number());
    }
    EXPECT_EQ(nullptr, ::GetParent(child.system()));
}

TEST(Win32HostWindows, TheDesktopIsTheDesktopWindow)
{
    const TestWindow window(10, 10);
    Win32HostWindows windows;
    EXPECT_EQ(::GetDesktopWindow(), reinterpret_cast<HWND>(windows.RootWindow()));
    EXPECT_TRUE(windows.IsDesktopWindow(windows.RootWindow()));
    EXPECT_FALSE(windows.IsDesktopWindow(window.handle()));
}

// For each monitor, grows the rectangle passed through LPARAM to cover that monitor's area;
// returning TRUE keeps the enumeration going.
BOOL CALLBACK addMonitor(HMONITOR, HDC, RECT* area, LPARAM all)
{
    ::UnionRect(reinterpret_cast<RECT*>(all), reinterpret_cast<RECT*>(all), area);
    return TRUE;
}

TEST(Win32HostWindows, ScreenSizesAreAllMonitorsAndThePrimaryOne)
{
    const TestWindow window(10, 10);
    // Starts empty, and UnionRect with an empty rectangle yields the other one, so after the
    // enumeration this is the bounding box of all monitors.
    RECT all {};
    ::EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&all));
    MONITORINFO primary {};
    primary.cbSize = sizeof primary;
    ::GetMonitorInfoW(::MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &primary);
    ASSERT_GT(all.right - all.left, 0);

    // The primary monitor's device pixels at its resolution: 1440 twips to
    // the inch.
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    // MulDiv rounds the result; for example, 1920 pixels at 96 dpi give 1920 * 1440 / 96 = 28800
    // twips.
    const auto twips = [dpi](LONG pixels) { return ::MulDiv(pixels, TwipsPerInch, dpi); };

    Win32HostWindows windows;
    // ScreenSizeOf spans every monitor, while ScreenSizeTwips below measures only the primary one.
    EXPECT_EQ((core::Size { all.right - all.left, all.bottom - all.top }), windows.ScreenSizeOf(window.handle()));
    EXPECT_EQ((core::Size { twips(primary.rcMonitor.right - primary.rcMonitor.left),
                  twips(primary.rcMonitor.bottom - primary.rcMonitor.top) }),
        windows.ScreenSizeTwips());
}

}

}
