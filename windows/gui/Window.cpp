/*
 * Registers window classes whose procedure hands each message to the C++ object that made the
 * window, found through the window's user data. create passes the object as the creation
 * parameter. procedure stores it on WM_NCCREATE and clears it after WM_NCDESTROY, so handle sees
 * every message in between.
 */
#include "windows/gui/Window.h"

#include "core/RuntimeError.h"
#include "windows/resources/ResourceIds.h"

namespace korimbo::win32 {

HINSTANCE ProgramInstance() { return ::GetModuleHandleW(nullptr); }

Window::~Window()
{
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
}

void Window::create(const Class& windowClass, DWORD style, DWORD exStyle, const RECT& place, ::HWND parent,
    const wchar_t* title)
{
    WNDCLASSEXW description {};
    // A class already registered under this name is reused with the settings it was first
    // registered with.
    if (!::GetClassInfoExW(ProgramInstance(), windowClass.name, &description)) {
        description = {};
        description.cbSize = sizeof description;
        description.style = windowClass.style;
        description.lpfnWndProc = procedure;
        description.hInstance = ProgramInstance();
        description.hIcon = ::LoadIconW(ProgramInstance(), MAKEINTRESOURCEW(IDI_KORIMBO));
        description.hCursor = windowClass.cursor ? windowClass.cursor : ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        description.hbrBackground = windowClass.background;
        description.lpszClassName = windowClass.name;
        if (!::RegisterClassExW(&description))
            throw core::RuntimeError::OutOfMemory();
    }
    ::CreateWindowExW(exStyle, windowClass.name, title, style, place.left, place.top, place.right - place.left,
        place.bottom - place.top, parent, nullptr, ProgramInstance(), this);
    if (!m_hwnd)
        throw core::RuntimeError::OutOfMemory();
}

LRESULT Window::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(m_hwnd, message, wParam, lParam);
}

// The object comes with the window's first message and stays with it until
// its last, after which the object no longer names a window.
LRESULT CALLBACK Window::procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hwnd = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object and get the
    // default handling.
    auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
    // The link is cleared only after handle has seen the last message, so the destructor does not
    // destroy a window that is already gone.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->m_hwnd = nullptr;
    }
    return result;
}

}
