#include "MessageLoop.h"

#include "windows/gui/DialogKeys.h"

#include <windows.h>

namespace korimbo {

namespace {

constexpr ULONGLONG Bound = 10000;
// How long the loop waits for a message before it looks at the condition
// again, for conditions that no message announces.
constexpr DWORD PollInterval = 20;
// A thread message of the tests' own, which no window receives.
constexpr UINT Marker = WM_APP + 1;

bool markerSeen = false;

}

bool RunMessagesUntil(const std::function<bool()>& done)
{
    const ULONGLONG start = ::GetTickCount64();
    while (!done()) {
        const ULONGLONG waited = ::GetTickCount64() - start;
        if (waited >= Bound)
            return false;
        MSG message;
        if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, PollInterval, QS_ALLINPUT);
            continue;
        }
        if (message.hwnd == nullptr && message.message == Marker) {
            markerSeen = true;
            continue;
        }
        // As the program's own loop does.
        if (win32::TakeDialogMessage(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return true;
}

// Posted messages leave the queue in the order they came in, so the marker
// comes out after every message posted before it.
bool RunPostedMessages()
{
    markerSeen = false;
    ::PostThreadMessageW(::GetCurrentThreadId(), Marker, 0, 0);
    return RunMessagesUntil([] { return markerSeen; });
}

}
