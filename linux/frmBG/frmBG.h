#pragma once

// The never-shown holder of the six backgrounds. It decodes them all when
// first asked, so that each later change only shares an existing picture.

#include "core/ShowLayout.h"

#include <QImage>

#include <array>

namespace korimbo::qt {

class frmBG final {
public:
    frmBG();

    // 32-bit RGB, the pixels the show's pictures are resampled from.
    const QImage& Tavik(int index) const;

private:
    std::array<QImage, core::ShowLayout::BackgroundCount> m_tavik;
};

}
