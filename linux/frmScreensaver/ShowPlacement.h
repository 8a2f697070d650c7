#pragma once

// Where the show's window stands in device pixels: in its own native window,
// in a host's window, or shrunk through the one view of a graphics scene in
// a host's small window.

#include <QPoint>

class QWidget;

namespace korimbo::qt {

struct ShowPlacement {
    // Device pixels to a pixel of the window: the screen's device pixel
    // ratio, times the graphics view's shrink.
    double scale = 1;
    // The native window that shows it, null where none does (offscreen),
    // and where the window's top-left corner lies in it, in device pixels.
    QWidget* native = nullptr;
    QPoint origin;
};

ShowPlacement PlacementOf(QWidget& show);

}
