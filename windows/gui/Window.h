#pragma once

// A window of ours: its messages reach the object that made it. The object
// outlives its window and destroys it if it is still there.

#include <windows.h>

namespace korimbo::win32 {

// The program's module, which holds its resources.
HINSTANCE ProgramInstance();

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null before the window is made and once it is gone.
    ::HWND hwnd() const { return m_hwnd; }

protected:
    struct Class {
        const wchar_t* name;
        UINT style;
        HBRUSH background;
        HCURSOR cursor;
    };

    Window() = default;
    virtual ~Window();

    // Registers the class on first use and makes the window. Throws
    // RuntimeError (Out of memory) when the system makes none.
    void create(const Class& windowClass, DWORD style, DWORD exStyle, const RECT& place, ::HWND parent,
        const wchar_t* title);

    // The window's messages; the default handling by default.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    ::HWND m_hwnd = nullptr;
};

}
