#pragma once

// The never-shown holder of the six backgrounds. It decodes them all when
// first asked, so that each later change only shares an existing picture.

#include "core/ShowLayout.h"

#include <QPixmap>

#include <array>

namespace korimbo::qt {

class frmBG final {
public:
    frmBG();

    const QPixmap& Tavik(int index) const;

private:
    std::array<QPixmap, core::ShowLayout::BackgroundCount> m_tavik;
};

}
