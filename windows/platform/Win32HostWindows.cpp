#include "windows/platform/Win32HostWindows.h"

#include "core/RuntimeError.h"
#include "core/Twips.h"
#include "windows/platform/WindowHandle.h"

namespace platform {

namespace {

bool isPointerSized(std::int32_t index)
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

::HWND existingWindow(HWND window)
{
    const ::HWND handle = ToSystem(window);
    if (!::IsWindow(handle))
        throw RuntimeError::InvalidProcedureCall();
    return handle;
}

}

std::int32_t Win32HostWindows::GetClientRect(HWND window, RECT& rect)
{
    ::RECT area {};
    if (!::GetClientRect(existingWindow(window), &area))
        return 0;
    rect = { area.left, area.top, area.right, area.bottom };
    return 1;
}

std::int32_t Win32HostWindows::GetWindowLongA(HWND window, std::int32_t index)
{
    if (isPointerSized(index))
        return static_cast<std::int32_t>(::GetWindowLongPtrA(ToSystem(window), index));
    return ::GetWindowLongA(ToSystem(window), index);
}

std::int32_t Win32HostWindows::SetWindowLongA(HWND window, std::int32_t index, std::int32_t value)
{
    if (isPointerSized(index))
        return static_cast<std::int32_t>(::SetWindowLongPtrA(ToSystem(window), index, value));
    return ::SetWindowLongA(ToSystem(window), index, value);
}

HWND Win32HostWindows::SetParent(HWND child, HWND newParent)
{
    const ::HWND parent = newParent ? existingWindow(newParent) : nullptr;
    return FromSystem(::SetParent(ToSystem(child), parent));
}

std::int32_t Win32HostWindows::SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
    std::int32_t cx, std::int32_t cy, std::uint32_t flags)
{
    return ::SetWindowPos(ToSystem(window), ToSystem(insertAfter), x, y, cx, cy, flags);
}

HWND Win32HostWindows::RootWindow() { return FromSystem(::GetDesktopWindow()); }

std::string Win32HostWindows::HostWindowVariable() { return {}; }

bool Win32HostWindows::IsDesktopWindow(HWND window)
{
    const ::HWND handle = ToSystem(window);
    if (!::IsWindow(handle))
        return false;
    return handle == ::GetDesktopWindow() || handle == ::GetShellWindow();
}

core::Size Win32HostWindows::ScreenSizeOf(HWND window)
{
    // Refuses a window that does not exist, as GetClientRect does.
    existingWindow(window);
    return { ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN) };
}

core::Size Win32HostWindows::ScreenSizeTwips()
{
    return { ::GetSystemMetrics(SM_CXSCREEN) * Twips::PerPixel, ::GetSystemMetrics(SM_CYSCREEN) * Twips::PerPixel };
}

}
