// The baseline of the Windows show's figures: a black full-screen popup with
// the show's motion timer, whose ticks only count. What the show costs
// beyond it is the show's own drawing and logic.

#include "windows/gui/WindowTimer.h"

#include <chrono>

namespace korimbo {

namespace {

using namespace std::chrono_literals;

constexpr UINT_PTR TimerId = 1;

win32::WindowTimer* timer = nullptr;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (timer && timer->fire(wParam))
            return 0;
        break;
    case WM_KEYDOWN:
        ::DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}

}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    using namespace korimbo;
    WNDCLASSW description {};
    description.lpfnWndProc = procedure;
    description.hInstance = instance;
    description.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    description.lpszClassName = L"KorimboBareTimer";
    ::RegisterClassW(&description);
    const HWND window = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"KorimboBareTimer", L"Bare timer",
        WS_POPUP | WS_VISIBLE, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), nullptr,
        nullptr, instance, nullptr);
    long ticks = 0;
    win32::WindowTimer motion(1ms, [&ticks] { ++ticks; });
    timer = &motion;
    motion.start(window, TimerId);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    timer = nullptr;
    return 0;
}
