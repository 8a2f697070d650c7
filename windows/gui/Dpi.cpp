/*
 * Finds a window's resolution, through the per-window call where user32 exports it or else the
 * screen's horizontal dots per inch, and scales pixel sizes to it through core::Twips.
 */
#include "windows/gui/Dpi.h"

#include "core/Twips.h"

namespace korimbo::win32 {

namespace {

using GetDpiForWindowProc = UINT(WINAPI*)(::HWND);

// The lookup runs once, through the static. It is null where user32 has no such export, and DpiOf
// then falls back to the screen.
GetDpiForWindowProc getDpiForWindow()
{
    // Through the plain function type, which any function pointer casts to
    // without a warning.
    static const auto entry = reinterpret_cast<GetDpiForWindowProc>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return entry;
}

}

UINT DpiOf(::HWND window)
{
    if (const GetDpiForWindowProc entry = getDpiForWindow())
        return entry(window);
    const HDC screen = ::GetDC(window);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(window, screen);
    return static_cast<UINT>(dpi);
}

int TwipsToPixels(float twips, UINT dpi) { return core::Twips::ToPixels(twips, static_cast<int>(dpi)); }

int ScaledPixels(int pixels, UINT dpi) { return core::Twips::ScaledPixels(pixels, static_cast<int>(dpi)); }

}
