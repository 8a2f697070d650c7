#include "linux/x11/StayOnTop.h"

#include "linux/x11/ToolkitX11.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace korimbo::qt {

namespace {

constexpr char XcbEventType[] = "xcb_generic_event_t";
// The top bit of an event's type marks one that a client sent.
constexpr std::uint8_t SentEventBit = 0x80;

// A change reported on a parent that may have put a window over its
// siblings: the window mapped, restacked, circulated, or handed to the parent
// from elsewhere (as a window manager that ends hands back the windows it
// framed).
struct Change {
    xcb_window_t parent = XCB_WINDOW_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
};

// None for any other event.
std::optional<Change> stackingChange(const xcb_generic_event_t& event)
{
    switch (event.response_type & ~SentEventBit) {
    case XCB_MAP_NOTIFY: {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        return Change { map.event, map.window };
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        return Change { configure.event, configure.window };
    }
    case XCB_CIRCULATE_NOTIFY: {
        const auto& circulate = reinterpret_cast<const xcb_circulate_notify_event_t&>(event);
        return Change { circulate.event, circulate.window };
    }
    case XCB_REPARENT_NOTIFY: {
        const auto& reparent = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
        if (reparent.parent != reparent.event)
            return std::nullopt;
        return Change { reparent.event, reparent.window };
    }
    default:
        return std::nullopt;
    }
}

}

StayOnTop::~StayOnTop()
{
    if (m_connection && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void StayOnTop::keep(QWidget& window)
{
    xcb_connection_t* c = ToolkitX11Connection();
    if (!c)
        return;
    window.setWindowFlag(Qt::BypassWindowManagerHint);
    std::erase_if(m_windows, [](const QPointer<QWidget>& kept) { return kept.isNull(); });
    m_windows.emplace_back(&window);
    if (m_connection)
        return;
    m_connection = c;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    watchRoot();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// The mask is per client and replaces what this client asked of the root
// before: the toolkit follows the root's own properties and size.
void StayOnTop::watchRoot()
{
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr),
        &std::free);
    const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

bool StayOnTop::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != XcbEventType)
        return false;
    const std::optional<Change> change = stackingChange(*static_cast<const xcb_generic_event_t*>(message));
    if (!change || change->parent != m_root || change->window == m_root)
        return false;
    if (!ours(change->window))
        raise();
    // The toolkit asked the root for its own changes only, and some of its
    // versions take a child's change reported there for the root's own and
    // read every screen anew.
    return true;
}

bool StayOnTop::ours(xcb_window_t window) const
{
    return std::any_of(m_windows.begin(), m_windows.end(),
        [window](const QPointer<QWidget>& kept) { return kept && kept->internalWinId() == window; });
}

void StayOnTop::raise()
{
    const std::uint32_t onTop = XCB_STACK_MODE_ABOVE;
    for (const QPointer<QWidget>& kept : m_windows)
        if (kept && kept->isVisible() && kept->internalWinId())
            xcb_configure_window(m_connection, static_cast<xcb_window_t>(kept->internalWinId()),
                XCB_CONFIG_WINDOW_STACK_MODE, &onTop);
    xcb_flush(m_connection);
}

}
