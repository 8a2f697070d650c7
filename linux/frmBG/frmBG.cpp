#include "linux/frmBG/frmBG.h"

namespace korimbo::qt {

frmBG::frmBG()
{
    for (std::size_t i = 0; i < m_tavik.size(); ++i)
        m_tavik[i] = QImage(QStringLiteral(":/assets/Tavik%1.jpg").arg(i)).convertToFormat(QImage::Format_RGB32);
}

const QImage& frmBG::Tavik(int index) const { return m_tavik.at(static_cast<std::size_t>(index)); }

}
