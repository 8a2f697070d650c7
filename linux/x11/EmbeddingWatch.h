#pragma once

// Follows a window of ours that lives inside a foreign X11 window (the host's
// preview area): reports each new size of the host, and reports once when
// either window is destroyed. Killing the host process destroys its windows,
// so that is reported too. Any client may resize our window as well: a size
// beyond the largest ours may take is undone before the toolkit sees it,
// since the toolkit would hold and paint an image of that size. The events
// come through the application's native event filter, which sees every X
// event before the toolkit does.

#include <QAbstractNativeEventFilter>
#include <QSize>

#include <xcb/xcb.h>

#include <functional>
#include <memory>

namespace korimbo::qt {

class EmbeddingWatch final : public QAbstractNativeEventFilter {
public:
    using Largest = std::function<QSize()>;
    using Resized = std::function<void(QSize)>;
    using Gone = std::function<void()>;

    // Starts following `host`, in which `embedded` lives or is about to; null
    // when `host` names no window. Once this has answered, the host's end is
    // reported however soon it comes. `largest` tells, each time it is
    // asked, the largest size `embedded` may take.
    static std::unique_ptr<EmbeddingWatch> Start(xcb_connection_t* connection, xcb_window_t host,
        xcb_window_t embedded, Largest largest, Resized resized, Gone gone);
    ~EmbeddingWatch() override;
    EmbeddingWatch(const EmbeddingWatch&) = delete;
    EmbeddingWatch& operator=(const EmbeddingWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    EmbeddingWatch(xcb_connection_t* connection, xcb_window_t host, xcb_window_t embedded, Largest largest,
        Resized resized, Gone gone);

    // Whether the embedded window, configured to `size`, was larger than it
    // may be; it is made no larger then.
    bool keptWithinLargest(QSize size);

    xcb_connection_t* m_connection;
    xcb_window_t m_host;
    xcb_window_t m_embedded;
    Largest m_largest;
    Resized m_resized;
    Gone m_gone;
    bool m_reportedGone = false;
};

}
