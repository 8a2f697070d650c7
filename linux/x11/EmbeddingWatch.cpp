#include "linux/x11/EmbeddingWatch.h"

#include <QCoreApplication>

#include <cstdlib>

namespace korimbo::qt {

namespace {

constexpr char XcbEventType[] = "xcb_generic_event_t";
// The top bit of an event's type marks one that a client sent.
constexpr std::uint8_t SentEventBit = 0x80;

}

std::unique_ptr<EmbeddingWatch> EmbeddingWatch::Start(xcb_connection_t* connection, xcb_window_t host,
    xcb_window_t embedded, Largest largest, Resized resized, Gone gone)
{
    // The mask is per client and replaces what this client asked of the
    // window before, so keep that: the host may be a window the toolkit
    // follows itself, such as the root.
    xcb_generic_error_t* error = nullptr;
    auto* attributes
        = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, host), &error);
    if (!attributes) {
        std::free(error);
        return nullptr;
    }
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::free(attributes);
    // Checked, so that a host gone since answers here instead of never
    // sending the destruction we would wait for.
    error = xcb_request_check(connection, xcb_change_window_attributes_checked(connection, host, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        std::free(error);
        return nullptr;
    }
    return std::unique_ptr<EmbeddingWatch>(new EmbeddingWatch(
        connection, host, embedded, std::move(largest), std::move(resized), std::move(gone)));
}

EmbeddingWatch::EmbeddingWatch(xcb_connection_t* connection, xcb_window_t host, xcb_window_t embedded,
    Largest largest, Resized resized, Gone gone)
    : m_connection(connection)
    , m_host(host)
    , m_embedded(embedded)
    , m_largest(std::move(largest))
    , m_resized(std::move(resized))
    , m_gone(std::move(gone))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

EmbeddingWatch::~EmbeddingWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool EmbeddingWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != XcbEventType)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~SentEventBit) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        const QSize size(configure->width, configure->height);
        if (configure->window == m_host)
            m_resized(size);
        // The toolkit learns our window's size from the event that the
        // correction brings.
        if (configure->window == m_embedded && keptWithinLargest(size))
            return true;
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if ((destroy->window == m_host || destroy->window == m_embedded) && !m_reportedGone) {
            m_reportedGone = true;
            m_gone();
        }
        break;
    }
    default:
        break;
    }
    // The toolkit still sees every other event: it tracks its own window's
    // end too.
    return false;
}

bool EmbeddingWatch::keptWithinLargest(QSize size)
{
    const QSize allowed = size.boundedTo(m_largest());
    if (allowed == size)
        return false;
    const std::uint32_t values[] = { static_cast<std::uint32_t>(allowed.width()),
        static_cast<std::uint32_t>(allowed.height()) };
    xcb_configure_window(m_connection, m_embedded, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(m_connection);
    return true;
}

}
