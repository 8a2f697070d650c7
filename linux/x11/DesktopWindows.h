#pragma once

// Tells the desktop's own X11 windows from those of programs: the root
// window, and every window of the window manager's client. A running manager
// names a window of its own in the root's _NET_SUPPORTING_WM_CHECK, and X
// resource ids carry their client's id base, so each of the manager's
// windows (its frames among them) shares that window's base.

#include <xcb/xcb.h>

namespace korimbo::qt {

// False for a window that does not exist.
bool IsDesktopWindow(xcb_connection_t* connection, xcb_window_t window);

}
