/*
 * Returns the toolkit's X11 connection, or null when the toolkit runs on any platform but xcb.
 */
#include "platform/linux/ToolkitX11.h"

#include <QGuiApplication>

namespace platform {

xcb_connection_t* ToolkitX11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && QGuiApplication::platformName() == QStringLiteral("xcb") ? x11->connection() : nullptr;
}

}
