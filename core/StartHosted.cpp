// The show inside a window of a host of screen savers: the host owns the
// input, the pointer and the password, so none of that is touched here; the
// program ends when the host ends it or its window goes.

#include "core/SSaver1.h"

#include <cstdio>

namespace korimbo::core {

namespace {

std::string hexId(WindowId window)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(window));
    return text;
}

}

void StartHosted(Forms& forms, const HostedCommand& command)
{
    std::optional<WindowId> host = command.window;
    // Where the host names the window it means by the screen.
    const std::string variable = Sys().windows.HostWindowVariable();
    const std::string named = Sys().session.EnvironmentVariable(variable);
    if (!host && !named.empty()) {
        host = ParseWindowId(named);
        if (!host) {
            Sys().session.Refuse(variable + " names no window: \"" + named + "\"");
            return;
        }
    }

    Program.PlayMusic = command.music ? ReadMusicOption() : 0;
    Program.RunMode = RunModeHosted;
    WindowId window = 0;
    try {
        HostWindows& windows = Sys().windows;
        window = host ? *host : windows.RootWindow();
        const WindowId view = forms.LoadHosted();
        WindowRect area;
        windows.GetClientRect(window, area);
        windows.SetParent(view, window);
        windows.SetWindowPos(
            view, 0, 0, 0, area.right, area.bottom, Placement::KeepZOrder | Placement::NoActivate | Placement::Show);
        forms.StartHosted({ area.right, area.bottom });
    } catch (const RuntimeError&) {
        Sys().session.Refuse("no window " + hexId(window) + " to draw in");
    }
}

}
