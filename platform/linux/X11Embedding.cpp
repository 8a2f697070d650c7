/*
 * Answers the preview host's window calls on X11. Sizes come from the server through a geometry
 * request. The style word is only kept in memory, per handle. Parenting and placing act on our own
 * widgets, found by their native window id. A foreign handle must be nonzero and fit in 32 bits,
 * or it counts as no window.
 */
#include "platform/linux/X11Embedding.h"

#include "platform/RuntimeError.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's size, or nothing when no such window exists.
std::optional<QSize> windowSize(HWND window)
{
    xcb_connection_t* c = connection();
    if (!c || window == 0 || window > UINT32_MAX)
        return std::nullopt;
    // A null reply, whether for no such window or another server error, counts as absent. The
    // reply is allocated by xcb, so it is freed here after its size is copied out.
    auto* reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, static_cast<xcb_window_t>(window)), nullptr);
    if (!reply)
        return std::nullopt;
    QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

}

std::int32_t X11Embedding::GetClientRect(HWND window, RECT& rect)
{
    const auto size = windowSize(window);
    if (!size)
        throw RuntimeError(5, QStringLiteral("Invalid procedure call or argument"));
    rect = { 0, 0, size->width(), size->height() };
    return 1;
}

std::int32_t X11Embedding::GetWindowLongA(HWND window, std::int32_t index)
{
    // Any other index reads 0. An unseen handle also reads 0, and operator[] stores an entry for
    // it.
    return index == GWL_STYLE ? m_styles[window] : 0;
}

std::int32_t X11Embedding::SetWindowLongA(HWND window, std::int32_t index, std::int32_t value)
{
    if (index != GWL_STYLE)
        return 0;
    const std::int32_t previous = m_styles[window];
    m_styles[window] = value;
    return previous;
}

HWND X11Embedding::SetParent(HWND child, HWND newParent)
{
    QWidget* widget = QWidget::find(static_cast<WId>(child));
    // Both ends must exist: the child among our widgets and the parent on the server. Otherwise 0
    // is returned and nothing is reparented.
    if (!widget || !windowSize(newParent))
        return 0;
    widget->windowHandle()->setParent(QWindow::fromWinId(static_cast<WId>(newParent)));
    return newParent;
}

std::int32_t X11Embedding::SetWindowPos(HWND window, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
    std::uint32_t flags)
{
    QWidget* widget = QWidget::find(static_cast<WId>(window));
    if (!widget)
        return 0;
    widget->setGeometry(x, y, cx, cy);
    if (flags & SWP_SHOWWINDOW)
        widget->show();
    return 1;
}

}
