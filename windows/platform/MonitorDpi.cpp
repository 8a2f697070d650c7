#include "windows/platform/MonitorDpi.h"

namespace korimbo::win32 {

namespace {

// MDT_EFFECTIVE_DPI: the resolution the user chose for the monitor.
constexpr int EffectiveDpi = 0;

using GetDpiForMonitorProc = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

GetDpiForMonitorProc getDpiForMonitor()
{
    // Through the plain function type, which any function pointer casts to
    // without a warning. The library stays loaded for the program's life.
    static const auto entry = [] {
        const HMODULE library = ::LoadLibraryW(L"shcore.dll");
        return library ? reinterpret_cast<GetDpiForMonitorProc>(
                             reinterpret_cast<void (*)()>(::GetProcAddress(library, "GetDpiForMonitor")))
                       : nullptr;
    }();
    return entry;
}

}

UINT PrimaryMonitorDpi()
{
    UINT dpiX = 0;
    UINT dpiY = 0;
    const HMONITOR primary = ::MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY);
    if (const GetDpiForMonitorProc entry = getDpiForMonitor();
        entry && SUCCEEDED(entry(primary, EffectiveDpi, &dpiX, &dpiY)) && dpiX > 0)
        return dpiX;
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

}
