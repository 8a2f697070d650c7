#pragma once

// The still picture that lives inside the host's preview area. It reacts to
// no input; start-up makes it a child of the host. It goes with its host,
// and the program with it, however the host goes.

#include "core/Geometry.h"
#include "windows/frmPreview/HostWatch.h"
#include "windows/gui/Picture.h"
#include "windows/gui/PaintedWindow.h"

namespace korimbo::win32 {

class frmPreviewWindow final : public PaintedWindow {
public:
    frmPreviewWindow();

    // Keeps the window no larger than `limit` pixels, however large its host
    // makes it.
    void limit(core::Size limit) { m_limit = limit; }

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC target) override;

    Picture m_picture;
    core::Size m_limit { 0x7FFF, 0x7FFF };
    HostWatch m_hostWatch { *this };
};

}
