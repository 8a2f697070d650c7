/*
 * Loads one numbered background from the resources on each call and converts it to 32-bit RGB,
 * caching nothing.
 */
#include "linux/frmBG/frmBG.h"

#include "core/ShowLayout.h"

#include <stdexcept>

namespace korimbo::qt {

QImage frmBG::Tavik(int index) const
{
    if (index < 0 || index >= core::ShowLayout::BackgroundCount)
        throw std::out_of_range("frmBG holds six backgrounds");
    return QImage(QStringLiteral(":/assets/Tavik%1.jpg").arg(index)).convertToFormat(QImage::Format_RGB32);
}

}
