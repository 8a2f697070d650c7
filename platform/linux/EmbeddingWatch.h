#pragma once

// Follows a window of ours that lives inside a foreign X11 window (the host's
// preview area): reports each new size of the host, and reports once when
// either window is destroyed. Killing the host process destroys its windows,
// so that is reported too. The events come through the application's native
// event filter, which sees every X event before the toolkit does.

#include <QAbstractNativeEventFilter>
#include <QSize>

#include <xcb/xcb.h>

#include <functional>
#include <memory>

namespace platform {

class EmbeddingWatch final : public QAbstractNativeEventFilter {
public:
    using Resized = std::function<void(QSize)>;
    using Gone = std::function<void()>;

    // Starts following `host`, in which `embedded` lives or is about to; null
    // when `host` names no window. Once this has answered, the host's end is
    // reported however soon it comes.
    static std::unique_ptr<EmbeddingWatch> Start(xcb_connection_t* connection, xcb_window_t host,
        xcb_window_t embedded, Resized resized, Gone gone);
    ~EmbeddingWatch() override;
    EmbeddingWatch(const EmbeddingWatch&) = delete;
    EmbeddingWatch& operator=(const EmbeddingWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    EmbeddingWatch(xcb_window_t host, xcb_window_t embedded, Resized resized, Gone gone);

    xcb_window_t m_host;
    xcb_window_t m_embedded;
    Resized m_resized;
    Gone m_gone;
    bool m_reportedGone = false;
};

}
