#include "SSaver1/NumericText.h"
#include "SSaver1/SSaver1.h"
#include "frmPreview/frmPreview.h"

namespace SSaver1 {

using namespace platform;

namespace {

// "/p", then one separator of any kind, then the handle.
constexpr qsizetype HandleOffset = 3;

}

void StartPreview()
{
    try {
        PreviewHost = CLng(Sys().Command().mid(HandleOffset));
        const HWND preview = frmPreview::Instance().winId();
        const auto host = static_cast<HWND>(static_cast<std::uint32_t>(PreviewHost));
        Sys().GetClientRect(host, PreviewRect);
        PreviewStyle = Sys().GetWindowLongA(preview, GWL_STYLE) | WS_CHILD;
        Sys().SetWindowLongA(preview, GWL_STYLE, PreviewStyle);
        Sys().SetParent(preview, host);
        Sys().SetWindowLongA(preview, GWL_HWNDPARENT, PreviewHost);
        Sys().SetWindowPos(preview, 0, 0, 0, PreviewRect.right, PreviewRect.bottom,
            SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } catch (const RuntimeError&) {
        // A preview that cannot be placed leaves without a word: the host
        // shows its own empty area.
    }
}

}
