#include "windows/frmScreensaver/frmScreensaverWindow.h"

#include "core/SSaver1.h"
#include "core/ShowLayout.h"
#include "windows/frmScreensaver/ShowWindowStyle.h"
#include "windows/platform/MonitorDpi.h"
#include "windows/platform/WindowHandle.h"

namespace korimbo::win32 {

using namespace core::ShowLayout;

namespace {

constexpr UINT_PTR Timer1Id = 1;
constexpr UINT_PTR Timer2Id = 2;
constexpr wchar_t ClassName[] = L"KorimboShow";

RECT primaryMonitor() { return { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) }; }

RECT toRect(const core::Rect& box) { return { box.left, box.top, box.right(), box.bottom() }; }

core::Rect fromRect(const RECT& box) { return { box.left, box.top, box.right - box.left, box.bottom - box.top }; }

}

frmScreensaverWindow::frmScreensaverWindow()
    : Timer1(MotionInterval, [this] { core::RunHandler([this] { m_logic.Timer1_Timer(); }); })
    , Timer2(CaptionInterval, [this] { core::RunHandler([this] { m_logic.Timer2_Timer(); }); })
{
}

frmScreensaverWindow::~frmScreensaverWindow() = default;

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
    m_logic.SetScale(static_cast<double>(PrimaryMonitorDpi()) / BaseDpi);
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

// The whole window waits for the paint that invalidating it brings, or for
// the next changes, whichever comes first. Every box is drawn in memory
// first, then all of them go to the screen together, so that no tick shows
// half its moves.
void frmScreensaverWindow::PaintChanges(const core::ShowScene& scene)
{
    if (scene.WindowChanged()) {
        m_wholeDue = true;
        if (hwnd())
            ::InvalidateRect(hwnd(), nullptr, FALSE);
        return;
    }
    const core::Rect whole = scene.Box();
    const std::span<const core::Rect> boxes = m_wholeDue ? std::span(&whole, 1) : std::span(scene.Changes());
    if (boxes.empty())
        return;
    picBG.draw(scene, boxes);
    m_wholeDue = false;
    if (hwnd() && ::IsWindowVisible(hwnd())) {
        const HDC screen = ::GetDC(hwnd());
        for (const core::Rect& box : boxes)
            picBG.copyTo(screen, box);
        ::ReleaseDC(hwnd(), screen);
    }
}

void frmScreensaverWindow::Close()
{
    if (hwnd())
        ::SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

core::WindowId frmScreensaverWindow::Handle() { return FromSystem(hwnd()); }

// Black around the picture box, as the scene's window is.
void frmScreensaverWindow::paint()
{
    if (m_wholeDue) {
        const core::ShowScene& scene = m_logic.Scene();
        const core::Rect whole = scene.Box();
        picBG.draw(scene, { &whole, 1 });
        m_wholeDue = false;
    }
    PAINTSTRUCT paintStruct;
    const HDC screen = ::BeginPaint(hwnd(), &paintStruct);
    const RECT box = toRect(picBG.area());
    ::SaveDC(screen);
    ::ExcludeClipRect(screen, box.left, box.top, box.right, box.bottom);
    ::SetDCBrushColor(screen, WindowColour);
    ::FillRect(screen, &paintStruct.rcPaint, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    ::RestoreDC(screen, -1);
    picBG.copyTo(screen, fromRect(paintStruct.rcPaint));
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
        core::RunHandler([this] { paint(); });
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
    // The window stays over the whole primary monitor whatever size the
    // system suggests for the new resolution.
    case WM_DPICHANGED:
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

// Positions are the window's own in device pixels, over a cover as over the
// window, so that going from one monitor to the next is a sideways move as
// well.
LRESULT frmScreensaverWindow::input(UINT message, POINT at)
{
    const core::Point point { at.x, at.y };
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        core::RunHandler([this] { m_logic.Form_KeyDown(); });
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        core::RunHandler([this] { m_logic.CharacterTyped(); });
        return 0;
    case WM_MOUSEMOVE:
        core::RunHandler([this, point] { m_logic.PointerMoved(point); });
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        core::RunHandler([this, point] { m_logic.PointerPressed(point); });
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        core::RunHandler([this] { m_logic.PointerReleased(); });
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        core::RunHandler([this, point] { m_logic.PointerDoubleClicked(point); });
        return 0;
    default:
        return 0;
    }
}

}
