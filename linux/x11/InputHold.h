#pragma once

// The show's hold on the keyboard and the pointer on X11, as screen savers
// take it: keys go to the show whichever window has the focus, and a click
// over a window that appears during the show reaches nobody. Elsewhere
// (Wayland) the compositor gives input to the full-screen window anyway.

#include <QTimer>

#include <xcb/xcb.h>

class QWidget;

namespace korimbo::qt {

class InputHold final {
public:
    InputHold();

    // Grabs both for `window`, trying again for a while when another client
    // holds a grab or the window is not on the screen yet; says once on
    // stderr what could not be had.
    void take(QWidget& window);

    // Lets go of both, for a message box that needs them.
    void release();

    // For the end of the program: takes every window of the program off the
    // screen and gives the pointer back at once, then keeps the keyboard
    // until no key is down, so that the key that ended the show does not
    // repeat into the window that has the focus next.
    void releaseWhenKeysAreUp();

private:
    void tryGrabs();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    bool m_keyboard = false;
    bool m_pointer = false;
    int m_triesLeft = 0;
    QTimer m_retry;
};

}
