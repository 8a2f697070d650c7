#pragma once

// The never-shown holder of the six backgrounds. It decodes them all when
// first asked, so that each later change only shares an existing picture.

#include "qt/SingleForm.h"

#include <QPixmap>

#include <array>

class frmBG final : public SingleForm<frmBG> {
public:
    static constexpr int LastIndex = 5;

    frmBG();

    const QPixmap& Tavik(int index) const;

private:
    std::array<QPixmap, LastIndex + 1> m_tavik;
};
