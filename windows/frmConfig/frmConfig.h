#pragma once

// The settings dialog.

#include "windows/gui/Window.h"

class frmConfig final : public win32::Window {
public:
    frmConfig();
    void Show();
};
