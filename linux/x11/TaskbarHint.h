#pragma once

class QWidget;

namespace korimbo::qt {

// Asks the window manager to keep a shown top-level window out of task bars
// and pagers. Without an X11 window manager there is nothing to ask.
void SkipTaskbar(QWidget& window);

}
