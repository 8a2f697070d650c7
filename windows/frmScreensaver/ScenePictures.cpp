/*
 * Returns each show picture at the size asked. It decodes, and resamples if the decoded size
 * differs, only when nothing is kept yet or the kept picture's size differs, and keeps the result
 * for later calls at that size.
 */
#include "windows/frmScreensaver/ScenePictures.h"

#include "core/Resample.h"
#include "windows/resources/ResourceIds.h"

namespace korimbo::win32 {

namespace {

// `kept` at `size`, made from the decoded picture unless it is so already.
template <typename Decode>
const Picture& atSize(std::optional<Picture>& kept, core::Size size, Decode&& decode)
{
    if (!kept || kept->size().cx != size.width || kept->size().cy != size.height) {
        Pixels pixels = decode();
        if (pixels.size != size)
            pixels = { size, core::Resample(pixels.values, pixels.size, size) };
        kept = Picture::FromPixels(pixels);
    }
    return *kept;
}

}

const Picture& ScenePictures::background(int index, core::Size size)
{
    // at throws std::out_of_range for an index past the background count; backgrounds are numbered
    // on from IDR_TAVIK0.
    return atSize(m_backgrounds.at(static_cast<std::size_t>(index)), size,
        [index] { return DecodedPixels(IDR_TAVIK0 + index); });
}

const Picture& ScenePictures::satellite(core::Size size)
{
    return atSize(m_satellite, size, [] { return BitmapPixels(IDB_SATELLITE); });
}

}
