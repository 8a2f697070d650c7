#include "core/NumericText.h"
#include "SSaver1/SSaver1.h"
#include "frmPreview/frmPreview.h"
#include "qt/CoreTypes.h"

#include <algorithm>

namespace SSaver1 {

using namespace platform;

namespace {

// "/p", then one separator of any kind, then the handle.
constexpr qsizetype HandleOffset = 3;

}

void StartPreview()
{
    try {
        Program.PreviewHost = CLng(FromQt(Sys().Command().mid(HandleOffset)));
        frmPreview& form = frmPreview::Instance();
        const HWND preview = form.winId();
        const auto host = static_cast<HWND>(static_cast<std::uint32_t>(Program.PreviewHost));
        // The root and the window manager's windows hold no program's preview
        // area: they are refused as a window that does not exist is.
        if (Sys().IsDesktopWindow(host))
            return;
        Sys().GetClientRect(host, Program.PreviewRect);
        // No more of the area than a screen's worth can be seen, however
        // large the host makes it: the window follows the area up to that
        // size, so that what it holds and paints stays bounded.
        const QSize screen = Sys().ScreenSizeOf(host);
        form.setMaximumSize(screen);
        Program.PreviewStyle = Sys().GetWindowLongA(preview, GWL_STYLE) | WS_CHILD;
        Sys().SetWindowLongA(preview, GWL_STYLE, Program.PreviewStyle);
        Sys().SetParent(preview, host);
        Sys().SetWindowLongA(preview, GWL_HWNDPARENT, Program.PreviewHost);
        Sys().SetWindowPos(preview, 0, 0, 0, std::min(Program.PreviewRect.right, screen.width()),
            std::min(Program.PreviewRect.bottom, screen.height()), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } catch (const RuntimeError&) {
        // A preview that cannot be placed leaves without a word: the host
        // shows its own empty area.
    }
}

}
