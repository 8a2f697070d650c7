#include "windows/platform/MciControl.h"

#include "windows/platform/Utf16.h"

#include <windows.h>

#include <mmsystem.h>

#include <utility>

namespace korimbo::win32 {

namespace {

constexpr wchar_t WindowClass[] = L"KorimboMciControl";
constexpr wchar_t SequencerLibrary[] = L"mciseq.dll";

// Loaded once and never freed: under Wine, unloading the sequencer while
// its player thread ends crashes now and then.
void holdSequencer() { [[maybe_unused]] static const HMODULE sequencer = ::LoadLibraryW(SequencerLibrary); }

::HWND createMessageWindow(WNDPROC procedure)
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    static const ATOM windowClass = [&] {
        WNDCLASSW description {};
        description.lpfnWndProc = procedure;
        description.hInstance = instance;
        description.lpszClassName = WindowClass;
        return ::RegisterClassW(&description);
    }();
    return windowClass ? ::CreateWindowExW(0, WindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr)
                       : nullptr;
}

// Each control's own name for its device; MCI's aliases are the process's.
std::wstring newAlias()
{
    static unsigned controls = 0;
    return L"korimbo" + std::to_wstring(++controls);
}

// The name the sequencer is given for a file. It reads the file through the
// ANSI code page, where a letter outside that code page is lost and the file
// not found; the short name, where the volume keeps one, is plain ASCII.
std::wstring sequencerPath(const std::string& fileName)
{
    const std::wstring path = ToUtf16(fileName);
    const DWORD size = ::GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0)
        return path;
    std::wstring shortPath(size, L'\0');
    const DWORD length = ::GetShortPathNameW(path.c_str(), shortPath.data(), size);
    if (length == 0 || length >= size)
        return path;
    shortPath.resize(length);
    return shortPath;
}

}

// The message-only window that MCI reports to. Should the system have no
// window to give, the tune still plays, but its end goes unreported. A play
// that was stopped, replaced by another command or failed is reported too,
// with another code: that tune has not played to its end.
class MciControl::Window final {
public:
    explicit Window(MciControl& control)
        : m_handle(createMessageWindow(&procedure))
    {
        if (m_handle)
            ::SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    }

    // A report still queued for the window goes with it.
    ~Window()
    {
        if (m_handle)
            ::DestroyWindow(m_handle);
    }

    ::HWND handle() const { return m_handle; }

private:
    static LRESULT CALLBACK procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != MM_MCINOTIFY)
            return ::DefWindowProcW(window, message, wParam, lParam);
        auto* control = reinterpret_cast<MciControl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (control && wParam == MCI_NOTIFY_SUCCESSFUL)
            control->ended();
        return 0;
    }

    ::HWND m_handle;
};

MciControl::MciControl()
    : m_alias(newAlias())
{
    holdSequencer();
    m_window = std::make_unique<Window>(*this);
}

MciControl::~MciControl() { send(L"close " + m_alias, false); }

void MciControl::Open(const std::string& file)
{
    Close();
    send(L"open \"" + sequencerPath(file) + L"\" type sequencer alias " + m_alias, false);
}

void MciControl::Play()
{
    // A tune of no length ends as soon as it starts; reported, the show
    // would start it again at once, and again, for as long as it runs. It
    // plays once and goes on silently, as a tune that cannot play.
    send(L"play " + m_alias, !hasNoLength());
}

void MciControl::Close() { send(L"close " + m_alias, false); }

void MciControl::OnEnd(EndHandler handler) { m_end = std::move(handler); }

void MciControl::StopAll() { ::mciSendStringW(L"close all", nullptr, 0, nullptr); }

// A command that fails leaves silence: MCI then sends no report either.
void MciControl::send(const std::wstring& command, bool notify)
{
    const std::wstring text = notify ? command + L" notify" : command;
    ::mciSendStringW(text.c_str(), nullptr, 0, m_window->handle());
}

// A zero is zero in every time format, so the device's own one will do. A
// device that is not open has no length to tell.
bool MciControl::hasNoLength() const
{
    const MCIDEVICEID device = ::mciGetDeviceIDW(m_alias.c_str());
    MCI_STATUS_PARMS status {};
    status.dwItem = MCI_STATUS_LENGTH;
    return device != 0
        && ::mciSendCommandW(device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) == 0
        && status.dwReturn == 0;
}

// The handler may destroy this control: it runs from a copy, and nothing of
// the control is touched after it.
void MciControl::ended()
{
    const EndHandler handler = m_end;
    if (handler)
        handler();
}

}
