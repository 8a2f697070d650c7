#include "linux/x11/ToolkitX11.h"

#include <QGuiApplication>

namespace korimbo::qt {

// The X11 interface is there on any platform of a toolkit built for X11 (the
// offscreen one may even hold a display of its own); only the platform's name
// tells.
xcb_connection_t* ToolkitX11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && QGuiApplication::platformName() == QStringLiteral("xcb") ? x11->connection() : nullptr;
}

}
