// A host of previews for the Windows program's tests, as the system's
// Display settings are one: a window with a 152x112 pane whose handle it
// prints, in decimal, on its first line. Then it answers commands, one per
// line on its input: "children" lists the pane's child windows, one line
// each ("<class> <width>x<height> visible|hidden"), then "end"; "destroy"
// destroys the pane and answers "destroyed"; "foreground" answers "yes"
// while its window is the foreground one, "no" otherwise; "exit" ends its
// process at once, as a program that fails does, its windows left to the
// system; the end of its input ends it.

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr int PaneWidth = 152;
constexpr int PaneHeight = 112;
constexpr UINT CommandMessage = WM_APP + 1;
constexpr wchar_t HostClass[] = L"KorimboPreviewHost";
constexpr wchar_t PaneClass[] = L"KorimboPreviewPane";

HWND pane = nullptr;

BOOL CALLBACK listChild(HWND child, LPARAM)
{
    // GetParent names the owner of a window that also has WS_POPUP.
    if (::GetAncestor(child, GA_PARENT) != pane)
        return TRUE;
    char name[256] {};
    ::GetClassNameA(child, name, sizeof name);
    RECT area {};
    ::GetClientRect(child, &area);
    std::printf("%s %ldx%ld %s\n", name, area.right, area.bottom, ::IsWindowVisible(child) ? "visible" : "hidden");
    return TRUE;
}

// Commands run on the windows' own thread.
LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CommandMessage) {
        const std::string& command = *reinterpret_cast<const std::string*>(lParam);
        if (command == "children") {
            if (pane)
                ::EnumChildWindows(pane, listChild, 0);
            std::printf("end\n");
        } else if (command == "destroy") {
            ::DestroyWindow(pane);
            pane = nullptr;
            std::printf("destroyed\n");
        } else if (command == "foreground") {
            std::printf("%s\n", ::GetForegroundWindow() == window ? "yes" : "no");
        } else if (command == "exit") {
            ::ExitProcess(0);
        } else {
            std::printf("unknown command: %s\n", command.c_str());
        }
        std::fflush(stdout);
        return 0;
    }
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

ATOM registerClass(const wchar_t* name, WNDPROC procedure)
{
    WNDCLASSW description {};
    description.lpfnWndProc = procedure;
    description.hInstance = ::GetModuleHandleW(nullptr);
    description.hbrBackground = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    description.lpszClassName = name;
    return ::RegisterClassW(&description);
}

}

int main()
{
    registerClass(HostClass, hostProcedure);
    registerClass(PaneClass, ::DefWindowProcW);
    const HWND host = ::CreateWindowExW(0, HostClass, L"Korimbo preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
        0, 0, 320, 240, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    pane = ::CreateWindowExW(0, PaneClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, PaneWidth,
        PaneHeight, host, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!host || !pane)
        return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(pane)));
    std::fflush(stdout);

    std::thread commands([host] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            ::SendMessageW(host, CommandMessage, 0, reinterpret_cast<LPARAM>(&line));
        }
        ::PostMessageW(host, WM_CLOSE, 0, 0);
    });
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    commands.join();
    return 0;
}
