#include "windows/frmPreview/HostWatch.h"

namespace korimbo::win32 {

using namespace std::chrono_literals;

namespace {

// A host's end is seen within a second; asking about a window costs
// nothing that shows.
constexpr auto HostCheckInterval = 1000ms;
constexpr UINT_PTR HostCheckId = 1;

}

HostWatch::HostWatch(const Window& preview)
    : m_preview(preview)
    , m_timer(HostCheckInterval, [this] { check(); })
{
    create({ L"KorimboHostWatch", 0, nullptr, nullptr }, 0, 0, {}, HWND_MESSAGE, L"");
    m_timer.start(hwnd(), HostCheckId);
}

LRESULT HostWatch::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && m_timer.fire(wParam))
        return 0;
    return Window::handle(message, wParam, lParam);
}

// The host rather than the preview's own window: the host is another
// process's, about which the system itself answers. The program ends as it
// does when the preview's window is destroyed.
void HostWatch::check()
{
    if (!::IsWindow(::GetAncestor(m_preview.hwnd(), GA_PARENT)))
        ::PostQuitMessage(0);
}

}
