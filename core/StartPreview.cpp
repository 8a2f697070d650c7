#include "core/NumericText.h"
#include "core/SSaver1.h"

#include <algorithm>

namespace korimbo::core {

namespace {

constexpr std::size_t ModeLength = 2;

// "/p", then one separator of any kind (a whole character, however many
// bytes it takes), then the handle.
std::string_view HandleText(std::string_view command)
{
    std::size_t at = ModeLength;
    if (at < command.size()) {
        ++at;
        while (at < command.size() && (static_cast<unsigned char>(command[at]) & 0xC0) == 0x80)
            ++at;
    }
    return command.substr(std::min(at, command.size()));
}

}

void StartPreview(Forms& forms)
{
    try {
        Program.PreviewHost = CLng(HandleText(Sys().session.Command()));
        const WindowId preview = forms.LoadPreview();
        const auto host = static_cast<WindowId>(static_cast<std::uint32_t>(Program.PreviewHost));
        HostWindows& windows = Sys().windows;
        // The root and the window manager's windows hold no program's preview
        // area: they are refused as a window that does not exist is.
        if (windows.IsDesktopWindow(host))
            return;
        windows.GetClientRect(host, Program.PreviewRect);
        // No more of the area than a screen's worth can be seen, however
        // large the host makes it: the window follows the area up to that
        // size, so that what it holds and paints stays bounded.
        const core::Size screen = windows.ScreenSizeOf(host);
        forms.LimitPreview(screen);
        Program.PreviewStyle = windows.GetWindowLongA(preview, WindowLong::Style) | ChildWindowStyle;
        windows.SetWindowLongA(preview, WindowLong::Style, Program.PreviewStyle);
        windows.SetParent(preview, host);
        windows.SetWindowLongA(preview, WindowLong::Parent, Program.PreviewHost);
        windows.SetWindowPos(preview, 0, 0, 0, std::min(Program.PreviewRect.right, screen.width),
            std::min(Program.PreviewRect.bottom, screen.height),
            Placement::KeepZOrder | Placement::NoActivate | Placement::Show);
    } catch (const RuntimeError&) {
        // A preview that cannot be placed leaves without a word: the host
        // shows its own empty area.
    }
}

}
