#pragma once

// The never-shown holder of the six backgrounds, kept as the program's
// pictures are; it decodes one when asked, so that the show keeps only the
// pictures it draws from itself.

#include <QImage>

namespace korimbo::qt {

class frmBG final {
public:
    // 32-bit RGB, the pixels the show's pictures are resampled from.
    QImage Tavik(int index) const;
};

}
