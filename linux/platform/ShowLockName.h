#pragma once

// The name of the show's lock: one show per user and per display, so that a
// user's sessions on two displays (a remote desktop beside the console)
// each run their own, while a second show on one display does nothing.

#include <QByteArray>
#include <QString>

namespace korimbo::qt {

// "show-" and the display: the X display `x11Display` names (DISPLAY, as
// [protocol/][host]:number[.screen]), where the screen number and a local
// host name (none, "unix", "localhost", `hostName`) make no other display;
// without one, the Wayland display `waylandDisplay` (WAYLAND_DISPLAY) names.
// The display's part holds only [A-Za-z0-9._-], starts with no dot and is
// bounded in length. Just "show" when neither names a display.
QString ShowLockName(const QByteArray& x11Display, const QByteArray& waylandDisplay, const QByteArray& hostName);

// The same for this process's environment and machine.
QString ShowLockName();

}
