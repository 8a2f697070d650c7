// The show inside a window of a host of screen savers: the host owns the
// input, the pointer and the password, so none of that is touched here; the
// program ends when the host ends it or its window goes.

#include "core/HostedCommand.h"
#include "SSaver1/SSaver1.h"
#include "frmHosted/frmHosted.h"
#include "qt/CoreTypes.h"

namespace SSaver1 {

using namespace platform;

namespace {

// Where the host names the window it means by the screen.
constexpr char HostWindowVariable[] = "XSCREENSAVER_WINDOW";

QString hexId(HWND window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

}

void StartHosted()
{
    const HostedCommand command = ParseHostedCommand(FromQt(Sys().Command()));
    if (!command.error.empty()) {
        Sys().Refuse(ToQt(command.error));
        return;
    }
    std::optional<HWND> host = command.window;
    const QString named = Sys().EnvironmentVariable(QLatin1String(HostWindowVariable));
    if (!host && !named.isEmpty()) {
        host = ParseWindowId(FromQt(named));
        if (!host) {
            Sys().Refuse(QStringLiteral("%1 names no window: \"%2\"").arg(QLatin1String(HostWindowVariable), named));
            return;
        }
    }

    Program.PlayMusic = command.music ? ReadMusicOption() : 0;
    Program.RunMode = RunModeHosted;
    HWND window = 0;
    try {
        window = host ? *host : Sys().RootWindow();
        const HWND view = frmHosted::Instance().winId();
        RECT area;
        Sys().GetClientRect(window, area);
        Sys().SetParent(view, window);
        Sys().SetWindowPos(view, 0, 0, 0, area.right, area.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        frmHosted::Instance().StartShow({ area.right, area.bottom });
    } catch (const RuntimeError&) {
        Sys().Refuse(QStringLiteral("no window %1 to draw in").arg(hexId(window)));
    }
}

}
