#pragma once

// Black top-most windows over every monitor but the primary one, whose
// input goes to the show's window as if it had landed there.

#include "windows/gui/Window.h"

#include <memory>
#include <vector>

namespace korimbo::win32 {

class frmScreensaverWindow;

class MonitorCovers {
public:
    explicit MonitorCovers(frmScreensaverWindow& show);
    ~MonitorCovers();

    // One cover over each monitor but the primary one, as they are now.
    void follow();
    bool owns(::HWND window) const;

private:
    class Cover;

    frmScreensaverWindow& m_show;
    std::vector<std::unique_ptr<Cover>> m_covers;
};

}
