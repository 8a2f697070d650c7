#pragma once

// A top-level window that is never shown, owner of windows that are to stay
// off the task bar: the task bar lists only windows without an owner.

#include "windows/gui/Window.h"

namespace korimbo::win32 {

class HiddenOwner final : public Window {
public:
    // Throws RuntimeError (Out of memory) when the system makes no window.
    HiddenOwner();
};

}
