#pragma once

// Keeps the show's windows above every other window on an X11 screen, as a
// screen saver's must be, for as long as they are shown. A window manager
// stacks the windows it manages in layers of its own: once a full-screen
// window loses the focus to a window that opens, openbox and IceWM put it
// back under their panels and always-on-top windows. So the show's windows
// pass the window manager by (override-redirect), where nobody stacks them
// but us, and each time another window of the screen is mapped, restacked
// or handed to the root, ours are raised over it again. The events come
// through the application's native event filter, before the toolkit's.
// Elsewhere (Wayland) the compositor keeps a full-screen window on top.

#include <QAbstractNativeEventFilter>
#include <QPointer>

#include <xcb/xcb.h>

#include <vector>

class QWidget;

namespace korimbo::qt {

class StayOnTop final : public QAbstractNativeEventFilter {
public:
    StayOnTop() = default;
    ~StayOnTop() override;
    StayOnTop(const StayOnTop&) = delete;
    StayOnTop& operator=(const StayOnTop&) = delete;

    // Keeps `window` on top from when it is shown; called before the toolkit
    // has made its X11 window, whose override-redirect is fixed at birth.
    void keep(QWidget& window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void watchRoot();
    bool ours(xcb_window_t window) const;
    void raise();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    std::vector<QPointer<QWidget>> m_windows;
};

}
