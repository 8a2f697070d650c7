#include "windows/frmScreensaver/frmScreensaverWindow.h"

#include "core/Captions.h"
#include "core/LineBand.h"
#include "core/SSaver1.h"
#include "core/ShowLayout.h"
#include "core/Twips.h"
#include "windows/frmScreensaver/ShowWindowStyle.h"
#include "windows/platform/Utf16.h"
#include "windows/platform/WindowHandle.h"
#include "windows/resources/ResourceIds.h"

#include <utility>

namespace korimbo::win32 {

using namespace core::ShowLayout;
using namespace std::chrono_literals;

namespace {

constexpr auto MotionInterval = 1ms;
constexpr auto CaptionInterval = 3000ms;
constexpr UINT_PTR Timer1Id = 1;
constexpr UINT_PTR Timer2Id = 2;
constexpr wchar_t ClassName[] = L"KorimboShow";

RECT toRect(const core::Rect& box) { return { box.left, box.top, box.left + box.width, box.top + box.height }; }

SIZE picBGSize() { return { core::Twips::ToPixels(BackgroundWidth), core::Twips::ToPixels(BackgroundHeight) }; }

RECT primaryMonitor() { return { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) }; }

bool contains(const RECT& area, POINT at) { return ::PtInRect(&area, at) != FALSE; }

}

frmScreensaverWindow::frmScreensaverWindow()
    : picBG(picBGSize(), BackgroundBorderPixels, BackgroundBorderColour)
    , imgSat(Picture::Bitmap(IDB_SATELLITE))
    , Timer1(MotionInterval, [this] { core::RunHandler([this] { m_logic.Timer1_Timer(); }); })
    , Timer2(CaptionInterval, [this] { core::RunHandler([this] { m_logic.Timer2_Timer(); }); })
{
    picBG.setBackground(background(0));
    picBG.setSatellite(imgSat, picBG.toBox(SatelliteLeft, SatelliteTop));
    picBG.addLine(&m_logic.Line1());
    picBG.addLine(&m_logic.Line2());
    const core::Rect caption = core::Twips::ToPixels(CaptionLeft, CaptionTop, CaptionWidth, CaptionHeight);
    RECT captionArea = toRect(caption);
    ::OffsetRect(&captionArea, BackgroundBorderPixels, BackgroundBorderPixels);
    picBG.placeCaption(captionArea, core::Twips::ToPixels(CaptionFontPoints * core::Twips::PerPoint));
    picBG.setCaption(ToUtf16(core::Captions::Text(0)));
    picBG.setCaptionColour(core::FromBgr(CaptionDesignColour));
    MoveBackground(m_logic.picBGLeft(), m_logic.picBGTop());
    picBG.draw(picBG.whole());
}

frmScreensaverWindow::~frmScreensaverWindow() = default;

const Picture& frmScreensaverWindow::background(int index)
{
    auto& picture = m_backgrounds.at(static_cast<std::size_t>(index));
    if (!picture)
        picture = Picture::Decoded(IDR_TAVIK0 + index);
    return *picture;
}

void frmScreensaverWindow::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    create({ ClassName, CS_DBLCLKS, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)), nullptr },
        ShowWindowStyle::Style, ShowWindowStyle::ExtendedStyle, primaryMonitor(), nullptr, L"Korimbo");
    Timer1.start(hwnd(), Timer1Id);
    Timer2.start(hwnd(), Timer2Id);
    m_logic.Form_Load();
}

void frmScreensaverWindow::Show()
{
    load();
    followScreens();
    ::ShowWindow(hwnd(), SW_SHOW);
    ::SetForegroundWindow(hwnd());
    ::SetFocus(hwnd());
    m_logic.Activated();
}

void frmScreensaverWindow::followScreens()
{
    const RECT monitor = primaryMonitor();
    ::SetWindowPos(hwnd(), HWND_TOPMOST, monitor.left, monitor.top, monitor.right - monitor.left,
        monitor.bottom - monitor.top, SWP_NOACTIVATE);
    m_logic.CentreIn(core::Sys().windows.ScreenSizeTwips());
    m_covers.follow();
}

// Other messages run as they come; the quit message stays for the program's
// own loop. Before the window is loaded there is nothing to unload.
bool frmScreensaverWindow::DoEvents()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return !m_loaded || hwnd() != nullptr;
}

void frmScreensaverWindow::MoveBackground(float left, float top)
{
    picBGAt = { core::Twips::ToPixels(left), core::Twips::ToPixels(top) };
    if (hwnd())
        ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void frmScreensaverWindow::ShowBackground(int index)
{
    picBG.setBackground(background(index));
    changed(picBG.whole());
}

void frmScreensaverWindow::MoveSatellite(float top)
{
    const RECT left = picBG.satelliteArea();
    picBG.setSatellite(imgSat, { left.left, core::Twips::ToPixels(top) + BackgroundBorderPixels });
    changed(left);
    changed(picBG.satelliteArea());
}

void frmScreensaverWindow::MoveBeam(const core::Line& line, float oldY1)
{
    const POINT oldEnd = picBG.toBox(line.X1, oldY1);
    const POINT newEnd = picBG.toBox(line.X1, line.Y1);
    const POINT fixedEnd = picBG.toBox(line.X2, line.Y2);
    for (const core::Rect& box :
        core::LineBand({ oldEnd.x, oldEnd.y }, { newEnd.x, newEnd.y }, { fixedEnd.x, fixedEnd.y }))
        changed(toRect(box));
}

// Every box is drawn in memory first, then all of them go to the screen
// together, so that no tick shows half its moves.
void frmScreensaverWindow::PaintChanges()
{
    if (m_changedBoxes.empty())
        return;
    for (const RECT& box : m_changedBoxes)
        picBG.draw(box);
    if (hwnd() && ::IsWindowVisible(hwnd())) {
        const HDC screen = ::GetDC(hwnd());
        for (const RECT& box : m_changedBoxes)
            picBG.copyTo(screen, picBGAt, box);
        ::ReleaseDC(hwnd(), screen);
    }
    m_changedBoxes.clear();
}

void frmScreensaverWindow::ShowCaption(std::string_view text)
{
    picBG.setCaption(ToUtf16(text));
    changed(picBG.captionArea());
    PaintChanges();
}

void frmScreensaverWindow::ColourCaption(core::Rgb colour)
{
    picBG.setCaptionColour(colour);
    changed(picBG.captionArea());
    PaintChanges();
}

void frmScreensaverWindow::Close()
{
    if (hwnd())
        ::SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

core::WindowId frmScreensaverWindow::Handle() { return FromSystem(hwnd()); }

void frmScreensaverWindow::paint()
{
    PAINTSTRUCT paintStruct;
    const HDC screen = ::BeginPaint(hwnd(), &paintStruct);
    const RECT box { picBGAt.x, picBGAt.y, picBGAt.x + picBG.size().cx, picBGAt.y + picBG.size().cy };
    ::SaveDC(screen);
    ::ExcludeClipRect(screen, box.left, box.top, box.right, box.bottom);
    ::FillRect(screen, &paintStruct.rcPaint, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::RestoreDC(screen, -1);
    RECT wanted = paintStruct.rcPaint;
    ::OffsetRect(&wanted, -picBGAt.x, -picBGAt.y);
    picBG.copyTo(screen, picBGAt, wanted);
    ::EndPaint(hwnd(), &paintStruct);
}

LRESULT frmScreensaverWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ShowWindowStyle::IsInput(message))
        return input(message, { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) });
    switch (message) {
    case WM_TIMER:
        if (Timer1.fire(wParam) || Timer2.fire(wParam))
            return 0;
        break;
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_ACTIVATE:
        // Show() ran the first activation itself, so the system's answer to
        // it is not a second one.
        if (LOWORD(wParam) == WA_INACTIVE)
            m_logic.Deactivated();
        else
            core::RunHandler([this] { m_logic.Activated(); });
        return 0;
    // Another program's window became the active one. The show's own
    // windows (the covers, its message boxes, the password check's dialog)
    // are of its thread, and activating them sends none of this.
    case WM_ACTIVATEAPP:
        if (!wParam)
            core::RunHandler([this] { m_logic.ForegroundLost(); });
        return 0;
    case WM_DISPLAYCHANGE:
        core::RunHandler([this] { followScreens(); });
        return 0;
    case WM_CLOSE: {
        bool cancel = false;
        core::RunHandler([&] { cancel = m_logic.Form_QueryUnload(); });
        if (!cancel)
            ::DestroyWindow(hwnd());
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return Window::handle(message, wParam, lParam);
}

LRESULT frmScreensaverWindow::coverInput(UINT message, POINT at) { return input(message, at); }

LRESULT frmScreensaverWindow::input(UINT message, POINT at)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        core::RunHandler([this] { m_logic.Form_KeyDown(); });
        return 0;
    // A character key also raises a key press, unless the key down already
    // closed the window.
    case WM_CHAR:
    case WM_SYSCHAR:
        if (hwnd())
            core::RunHandler([this] { m_logic.Form_KeyPress(); });
        return 0;
    case WM_MOUSEMOVE:
        mouseMove(at);
        return 0;
    // A click is a press and a release on the window, the release anywhere
    // over it; a press on the picture box is the box's.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        m_pressedOnWindow = surfaceAt(at) == Surface::Window;
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (std::exchange(m_pressedOnWindow, false))
            core::RunHandler([this] { m_logic.Form_Click(); });
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        m_pressedOnWindow = surfaceAt(at) == Surface::Window;
        if (m_pressedOnWindow)
            core::RunHandler([this] { m_logic.Form_DblClick(); });
        return 0;
    default:
        return 0;
    }
}

// Positions are the window's own, over a cover as over the window, so that
// going from one monitor to the next is a sideways move as well.
void frmScreensaverWindow::mouseMove(POINT at)
{
    switch (surfaceAt(at)) {
    case Surface::Window: {
        const float x = core::Twips::FromPixels(static_cast<float>(at.x));
        core::RunHandler([this, x] { m_logic.Form_MouseMove(x); });
        break;
    }
    case Surface::Picture: {
        const float x = core::Twips::FromPixels(static_cast<float>(at.x - picBGAt.x - BackgroundBorderPixels));
        core::RunHandler([this, x] { m_logic.picBG_MouseMove(x); });
        break;
    }
    case Surface::Control:
        break;
    }
}

frmScreensaverWindow::Surface frmScreensaverWindow::surfaceAt(POINT at) const
{
    const POINT inBox { at.x - picBGAt.x, at.y - picBGAt.y };
    if (!contains(picBG.whole(), inBox))
        return Surface::Window;
    if (contains(picBG.satelliteArea(), inBox) || contains(picBG.captionArea(), inBox))
        return Surface::Control;
    return Surface::Picture;
}

}
