// The show as the system moves the foreground: another program's window
// taking it ends the show through the close query, as a key does; a window
// of the show's own thread (its message boxes, the password check's dialog)
// taking it leaves the show running.

#include "tests/fakes/CoreFixture.h"
#include "windows/frmScreensaver/frmScreensaverWindow.h"

#include "MessageLoop.h"

#include <objbase.h>

#include <future>
#include <optional>
#include <thread>

namespace korimbo {

using namespace fakes;
using namespace win32;

namespace {

constexpr wchar_t WindowClass[] = L"KorimboForegroundTest";

// A visible top-level window of the calling thread, made the foreground one.
HWND openForegroundWindow()
{
    WNDCLASSW description {};
    description.lpfnWndProc = ::DefWindowProcW;
    description.hInstance = ::GetModuleHandleW(nullptr);
    description.lpszClassName = WindowClass;
    ::RegisterClassW(&description);
    const HWND window = ::CreateWindowExW(0, WindowClass, L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
        nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetForegroundWindow(window);
    return window;
}

// Such a window on a thread of its own, as another program's would be; it
// goes with the object.
class OtherThreadsWindow {
public:
    OtherThreadsWindow()
    {
        std::promise<HWND> opened;
        std::future<HWND> window = opened.get_future();
        m_thread = std::thread([this, &opened] {
            m_threadId = ::GetCurrentThreadId();
            const HWND window = openForegroundWindow();
            opened.set_value(window);
            MSG message;
            while (::GetMessageW(&message, nullptr, 0, 0) > 0)
                ::DispatchMessageW(&message);
            ::DestroyWindow(window);
        });
        m_window = window.get();
    }
    ~OtherThreadsWindow()
    {
        ::PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    OtherThreadsWindow(const OtherThreadsWindow&) = delete;
    OtherThreadsWindow& operator=(const OtherThreadsWindow&) = delete;

    HWND hwnd() const { return m_window; }

private:
    DWORD m_threadId = 0;
    HWND m_window = nullptr;
    std::thread m_thread;
};

class ShowForeground : public CoreFixture {
protected:
    ShowForeground()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        showing();
        show.emplace();
    }
    ~ShowForeground() override
    {
        // A show window that goes asks the program's loop to end as well.
        show.reset();
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        ::CoUninitialize();
    }

    // The show up and in the foreground.
    void start()
    {
        show->Show();
        ASSERT_TRUE(RunPostedMessages());
        ASSERT_EQ(show->hwnd(), ::GetForegroundWindow());
    }

    std::optional<frmScreensaverWindow> show;
};

TEST_F(ShowForeground, AnotherProgramsWindowTakingItEndsTheShow)
{
    start();
    const OtherThreadsWindow other;
    ASSERT_EQ(other.hwnd(), ::GetForegroundWindow());
    EXPECT_TRUE(RunMessagesUntil([this] { return sys->called("EndNow"); })) << sys->callList();
    EXPECT_EQ(nullptr, show->hwnd()) << "the window closed";
}

TEST_F(ShowForeground, AWindowOfItsOwnTakingItLeavesTheShowRunning)
{
    start();
    const HWND own = openForegroundWindow();
    ASSERT_EQ(own, ::GetForegroundWindow());
    ASSERT_TRUE(RunPostedMessages());
    EXPECT_FALSE(sys->called("EndNow")) << sys->callList();
    EXPECT_NE(nullptr, show->hwnd());
    ::DestroyWindow(own);
}

}

}
