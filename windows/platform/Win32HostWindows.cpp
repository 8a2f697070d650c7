/*
 * Serves the program's window calls with the system's own, passing handles through ToSystem and
 * FromSystem. The core's style, field and placement numbers go through unchanged, and the
 * static_asserts hold them to the system's values. Calls that need a real window check it first
 * and throw RuntimeError otherwise. Screen sizes come from system metrics, and the size in twips
 * also uses the primary monitor's resolution.
 */
#include "windows/platform/Win32HostWindows.h"

#include "core/RuntimeError.h"
#include "core/Twips.h"
#include "windows/platform/MonitorDpi.h"
#include "windows/platform/WindowHandle.h"

namespace korimbo::win32 {

namespace {

// The system's numbers pass through as they are.
static_assert(static_cast<int>(core::WindowLong::Style) == GWL_STYLE);
static_assert(static_cast<int>(core::WindowLong::Parent) == GWLP_HWNDPARENT);
static_assert(core::ChildWindowStyle == WS_CHILD);
static_assert(static_cast<UINT>(core::Placement::KeepZOrder) == SWP_NOZORDER);
static_assert(static_cast<UINT>(core::Placement::NoActivate) == SWP_NOACTIVATE);
static_assert(static_cast<UINT>(core::Placement::Show) == SWP_SHOWWINDOW);

// Picks the fields whose value is a pointer or a handle on 64-bit Windows; these go through the
// ...Ptr calls, so the whole slot is read or written before the result is cut to 32 bits.
bool isPointerSized(int index)
{
    switch (index) {
    case GWLP_WNDPROC:
    case GWLP_HINSTANCE:
    case GWLP_HWNDPARENT:
    case GWLP_ID:
    case GWLP_USERDATA:
        return true;
    default:
        return false;
    }
}

::HWND existingWindow(core::WindowId window)
{
    const ::HWND handle = ToSystem(window);
    if (!::IsWindow(handle))
        throw core::RuntimeError::InvalidProcedureCall();
    return handle;
}

}

std::int32_t Win32HostWindows::GetClientRect(core::WindowId window, core::WindowRect& rect)
{
    ::RECT area {};
    // A window that exists but whose area cannot be read returns 0 and leaves rect untouched; 1
    // means rect holds the client area in the window's own coordinates.
    if (!::GetClientRect(existingWindow(window), &area))
        return 0;
    rect = { area.left, area.top, area.right, area.bottom };
    return 1;
}

std::int32_t Win32HostWindows::GetWindowLongA(core::WindowId window, core::WindowLong index)
{
    const int field = static_cast<int>(index);
    if (isPointerSized(field))
        return static_cast<std::int32_t>(::GetWindowLongPtrA(ToSystem(window), field));
    return ::GetWindowLongA(ToSystem(window), field);
}

std::int32_t Win32HostWindows::SetWindowLongA(core::WindowId window, core::WindowLong index, std::int32_t value)
{
    const int field = static_cast<int>(index);
    if (isPointerSized(field))
        return static_cast<std::int32_t>(::SetWindowLongPtrA(ToSystem(window), field, value));
    return ::SetWindowLongA(ToSystem(window), field, value);
}

core::WindowId Win32HostWindows::SetParent(core::WindowId child, core::WindowId newParent)
{
    // A zero new parent passes null to the system, which makes the child top-level; any other
    // value must name a window.
    const ::HWND parent = newParent ? existingWindow(newParent) : nullptr;
    return FromSystem(::SetParent(ToSystem(child), parent));
}

std::int32_t Win32HostWindows::SetWindowPos(core::WindowId window, core::WindowId insertAfter, std::int32_t x,
    std::int32_t y, std::int32_t cx, std::int32_t cy, core::Placement flags)
{
    return ::SetWindowPos(ToSystem(window), ToSystem(insertAfter), x, y, cx, cy, static_cast<UINT>(flags));
}

core::WindowId Win32HostWindows::RootWindow() { return FromSystem(::GetDesktopWindow()); }

std::string Win32HostWindows::HostWindowVariable() { return {}; }

bool Win32HostWindows::IsDesktopWindow(core::WindowId window)
{
    const ::HWND handle = ToSystem(window);
    if (!::IsWindow(handle))
        return false;
    return handle == ::GetDesktopWindow() || handle == ::GetShellWindow();
}

core::Size Win32HostWindows::ScreenSizeOf(core::WindowId window)
{
    // Refuses a window that does not exist, as GetClientRect does.
    existingWindow(window);
    return { ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN) };
}

// The program sees the monitor in device pixels; a twip is a 1440th of an
// inch whatever the monitor's resolution.
core::Size Win32HostWindows::ScreenSizeTwips()
{
    // At 15 twips a pixel at BaseDpi, this is 1440 twips an inch; a screen 2560 pixels wide at 192
    // dpi gives MulDiv(2560, 1440, 192) = 19200 twips, the same as 1280 pixels at BaseDpi.
    const int twipsPerInch = core::Twips::PerPixel * static_cast<int>(BaseDpi);
    const int dpi = static_cast<int>(PrimaryMonitorDpi());
    return { ::MulDiv(::GetSystemMetrics(SM_CXSCREEN), twipsPerInch, dpi),
        ::MulDiv(::GetSystemMetrics(SM_CYSCREEN), twipsPerInch, dpi) };
}

}
