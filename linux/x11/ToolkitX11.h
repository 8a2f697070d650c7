#pragma once

// The toolkit's own X connection, for the few requests Qt has no call for.

#include <xcb/xcb.h>

namespace korimbo::qt {

// Null when the program does not run on X11 (Wayland, or the offscreen
// platform of the tests).
xcb_connection_t* ToolkitX11Connection();

}
