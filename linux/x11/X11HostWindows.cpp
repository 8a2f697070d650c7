#include "linux/x11/X11HostWindows.h"

#include "core/RuntimeError.h"
#include "core/Twips.h"
#include "linux/x11/DesktopWindows.h"
#include "linux/x11/ToolkitX11.h"
#include "linux/qt/Conversions.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QWidget>

#include <cstdlib>

namespace korimbo::qt {

namespace {

// Off X11 (the tests' offscreen platform) no foreign window exists, so every
// handle is refused there.
xcb_connection_t* connection()
{
    xcb_connection_t* c = ToolkitX11Connection();
    if (!c)
        throw core::RuntimeError::InvalidProcedureCall();
    return c;
}

// X resource ids are 32-bit; a wider handle names nothing.
xcb_window_t windowId(core::WindowId window)
{
    if (window == XCB_WINDOW_NONE || window > UINT32_MAX)
        throw core::RuntimeError::InvalidProcedureCall();
    return static_cast<xcb_window_t>(window);
}

struct ClientArea {
    QSize size;
    // The root window of the screen the window is on.
    xcb_window_t root = XCB_WINDOW_NONE;
};

// The area inside the window's border. Asks for its attributes too: a pixmap
// has a geometry as well, but is no window.
ClientArea clientArea(xcb_connection_t* c, xcb_window_t window)
{
    const auto attributesCookie = xcb_get_window_attributes(c, window);
    const auto geometryCookie = xcb_get_geometry(c, window);
    xcb_generic_error_t* attributesError = nullptr;
    xcb_generic_error_t* geometryError = nullptr;
    auto* attributes = xcb_get_window_attributes_reply(c, attributesCookie, &attributesError);
    auto* geometry = xcb_get_geometry_reply(c, geometryCookie, &geometryError);
    const bool exists = attributes && geometry;
    const ClientArea area
        = exists ? ClientArea { QSize(geometry->width, geometry->height), geometry->root } : ClientArea {};
    std::free(attributes);
    std::free(geometry);
    std::free(attributesError);
    std::free(geometryError);
    if (!exists)
        throw core::RuntimeError::InvalidProcedureCall();
    return area;
}

xcb_window_t rootWindow(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Leaves the event loop from within it: even an end seen before the loop
// has started still ends it.
void leaveEventLoop()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(EXIT_SUCCESS); }, Qt::QueuedConnection);
}

}

std::int32_t X11HostWindows::GetClientRect(core::WindowId window, core::WindowRect& rect)
{
    const QSize size = clientArea(connection(), windowId(window)).size;
    rect = { 0, 0, size.width(), size.height() };
    return 1;
}

core::WindowId X11HostWindows::RootWindow() { return rootWindow(connection()); }

std::string X11HostWindows::HostWindowVariable() { return "XSCREENSAVER_WINDOW"; }

bool X11HostWindows::IsDesktopWindow(core::WindowId window)
{
    return qt::IsDesktopWindow(connection(), windowId(window));
}

// The root's own geometry rather than the screen's record in the connection
// setup: the screen grows and shrinks with its monitors after the setup.
core::Size X11HostWindows::ScreenSizeOf(core::WindowId window)
{
    xcb_connection_t* c = connection();
    return FromQt(clientArea(c, clientArea(c, windowId(window)).root).size);
}

core::Size X11HostWindows::ScreenSizeTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FromQt(screen->size() * core::Twips::PerPixel) : core::Size {};
}

std::int32_t X11HostWindows::GetWindowLongA(core::WindowId window, core::WindowLong index)
{
    return index == core::WindowLong::Style ? m_styles[window] : 0;
}

std::int32_t X11HostWindows::SetWindowLongA(core::WindowId window, core::WindowLong index, std::int32_t value)
{
    if (index != core::WindowLong::Style)
        return 0;
    const std::int32_t previous = m_styles[window];
    m_styles[window] = value;
    return previous;
}

core::WindowId X11HostWindows::SetParent(core::WindowId child, core::WindowId newParent)
{
    QWidget* widget = QWidget::find(static_cast<WId>(child));
    if (!widget)
        return 0;
    xcb_connection_t* c = connection();
    const xcb_window_t hostId = windowId(newParent);
    const QPointer<QWidget> embedded(widget);
    auto watch = EmbeddingWatch::Start(
        c, hostId, static_cast<xcb_window_t>(child),
        [embedded] {
            // Without the widget no window is left to keep small.
            return embedded ? embedded->maximumSize() * embedded->devicePixelRatio()
                            : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        },
        [embedded](QSize size) {
            if (embedded)
                embedded->resize(size);
        },
        leaveEventLoop);
    if (!watch)
        throw core::RuntimeError::InvalidProcedureCall();

    const core::WindowId previous = m_host ? m_host->winId() : rootWindow(c);
    std::unique_ptr<QWindow> host(QWindow::fromWinId(hostId));
    widget->windowHandle()->setParent(host.get());
    std::swap(m_host, host);
    std::swap(m_watch, watch);
    return previous;
}

std::int32_t X11HostWindows::SetWindowPos(core::WindowId window, core::WindowId, std::int32_t x, std::int32_t y,
    std::int32_t cx, std::int32_t cy, core::Placement flags)
{
    QWidget* widget = QWidget::find(static_cast<WId>(window));
    if (!widget)
        return 0;
    widget->setAttribute(Qt::WA_ShowWithoutActivating, core::Holds(flags, core::Placement::NoActivate));
    widget->setGeometry(x, y, cx, cy);
    if (core::Holds(flags, core::Placement::Show))
        widget->show();
    return 1;
}

}
