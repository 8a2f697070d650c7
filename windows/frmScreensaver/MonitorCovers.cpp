/*
 * Keeps one black, top-most cover window over each monitor other than the primary, made anew on
 * each follow call from the monitors enumerated then. A cover does not activate on a click, and it
 * maps each input message's point from its own client area into the show's window, returning what
 * the show's coverInput answers. owns tells a cover's handle from any other.
 */
#include "windows/frmScreensaver/MonitorCovers.h"

#include "windows/frmScreensaver/frmScreensaverWindow.h"
#include "windows/frmScreensaver/ShowWindowStyle.h"

#include <algorithm>

namespace korimbo::win32 {

class MonitorCovers::Cover final : public Window {
public:
    Cover(frmScreensaverWindow& show, const RECT& area)
        : m_show(show)
    {
        // CS_DBLCLKS makes the system send a cover double-click messages as well as single clicks.
        create({ L"KorimboCover", CS_DBLCLKS, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)), nullptr },
            ShowWindowStyle::Style, ShowWindowStyle::ExtendedStyle, area, nullptr, L"");
        ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (ShowWindowStyle::IsInput(message)) {
            // Each half of lParam is read as a signed 16-bit value, so a negative coordinate stays
            // negative.
            POINT at { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
            ::MapWindowPoints(hwnd(), m_show.hwnd(), &at, 1);
            return m_show.coverInput(message, at);
        }
        switch (message) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        // A monitor keeps its device pixels whatever its resolution: the
        // cover stays over it whole, not at the size the system suggests.
        case WM_DPICHANGED:
            return 0;
        default:
            return Window::handle(message, wParam, lParam);
        }
    }

    frmScreensaverWindow& m_show;
};

MonitorCovers::MonitorCovers(frmScreensaverWindow& show)
    : m_show(show)
{
}

MonitorCovers::~MonitorCovers() = default;

void MonitorCovers::follow()
{
    std::vector<RECT> others;
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
            MONITORINFO description {};
            description.cbSize = sizeof description;
            // A monitor whose description can't be read gets no cover; returning TRUE goes on to
            // the next monitor.
            if (::GetMonitorInfoW(monitor, &description) && !(description.dwFlags & MONITORINFOF_PRIMARY))
                reinterpret_cast<std::vector<RECT>*>(list)->push_back(description.rcMonitor);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&others));
    // The old covers go before new ones are made for the monitors found now.
    m_covers.clear();
    for (const RECT& area : others)
        m_covers.push_back(std::make_unique<Cover>(m_show, area));
}

bool MonitorCovers::owns(::HWND window) const
{
    return std::any_of(m_covers.begin(), m_covers.end(), [window](const auto& cover) { return cover->hwnd() == window; });
}

}
