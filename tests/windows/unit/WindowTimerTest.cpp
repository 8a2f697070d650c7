/*
 * Tests that a WindowTimer whose handler pumps messages is never re-entered by its own timer. A
 * message-only window hands each WM_TIMER to the timer under test, and the handler runs the
 * message loop for longer than the period, which counts how deeply handler calls nest. The deepest
 * nesting must stay at one.
 */
#include "windows/gui/WindowTimer.h"

#include "MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace korimbo {

using namespace std::chrono_literals;

namespace {

constexpr UINT_PTR TimerId = 7;

// A window whose timer messages go to one WindowTimer.
struct TimerWindow {
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // wParam carries the timer id; when fire declines it, or when no timer is set, the message
        // gets default processing.
        if (message == WM_TIMER && timer && timer->fire(wParam))
            return 0;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    TimerWindow()
    {
        WNDCLASSW description {};
        description.lpfnWndProc = procedure;
        description.hInstance = ::GetModuleHandleW(nullptr);
        description.lpszClassName = L"KorimboTimerTest";
        ::RegisterClassW(&description);
        // HWND_MESSAGE makes a message-only window, which is never shown but still receives timer
        // messages.
        handle = ::CreateWindowExW(0, L"KorimboTimerTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
            ::GetModuleHandleW(nullptr), nullptr);
    }
    ~TimerWindow() { ::DestroyWindow(handle); }

    // Static because the window procedure is static; cleared before the timer goes out of scope.
    static inline win32::WindowTimer* timer = nullptr;
    HWND handle;
};

void runMessagesFor(std::chrono::milliseconds span)
{
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        MSG message;
        // Drains everything that is pending, then waits at most 1 ms for more input so the loop
        // does not spin.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

TEST(WindowTimer, AHandlerThatRunsPendingMessagesNeverMeetsItsOwnTimer)
{
    TimerWindow window;
    ASSERT_NE(nullptr, window.handle);
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    win32::WindowTimer timer(1ms, [&] {
        ++ticks;
        // depth counts handler calls in progress, and deepest keeps the most seen at once.
        deepest = std::max(deepest, ++depth);
        // Longer than a period: a timer left running would be due again.
        runMessagesFor(40ms);
        --depth;
    });
    TimerWindow::timer = &timer;
    timer.start(window.handle, TimerId);
    ASSERT_TRUE(RunMessagesUntil([&] { return ticks >= 3; }));
    TimerWindow::timer = nullptr;
    EXPECT_EQ(1, deepest);
}

}

}
