/*
 * Decodes the show's pictures into 32-bit RGB and resamples each to the size the scene asks for at
 * its current scale. It keeps one satellite and one picture per background index. picture() drops
 * every kept copy when the scene's scale changes, then fills the asked slot on first use.
 * release() empties a background slot so it is made again if asked. Backgrounds come from the
 * holder's callback, except index 0 before any other index was asked, which is decoded from the
 * built-in asset.
 */
#include "linux/frmScreensaver/ScenePictures.h"

#include "core/Resample.h"
#include "linux/qt/Conversions.h"

#include <cstring>
#include <span>
#include <utility>

namespace korimbo::qt {

namespace {

constexpr QImage::Format PictureFormat = QImage::Format_RGB32;

QImage decoded(const QString& path) { return QImage(path).convertToFormat(PictureFormat); }

// Rows of 32-bit pixels have no padding, so the image is one run of them.
QImage resampled(const QImage& picture, core::Size size)
{
    // At the layout's own size the decoded picture is returned as it stands, with no resampling.
    if (FromQt(picture.size()) == size)
        return picture;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture.constBits());
    const std::vector<std::uint32_t> scaled = core::Resample(
        std::span(pixels, static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height())),
        FromQt(picture.size()), size);
    QImage result(ToQt(size), PictureFormat);
    // Copies all of `scaled` into `result`'s rows, which for 32-bit pixels lie end to end.
    std::memcpy(result.bits(), scaled.data(), scaled.size() * sizeof(std::uint32_t));
    return result;
}

}

ScenePictures::ScenePictures(Backgrounds backgrounds)
    : m_backgrounds(std::move(backgrounds))
    , m_satellite(decoded(QStringLiteral(":/assets/Satellite.bmp")))
{
}

QImage ScenePictures::decodedBackground(int index)
{
    // Once any nonzero index is asked the flag stays set. For indexes asked as 0, 2, 0, the first
    // 0 decodes the asset, while 2 and the later 0 go to the callback.
    m_backgroundChanged = m_backgroundChanged || index != 0;
    return m_backgroundChanged ? m_backgrounds(index) : decoded(QStringLiteral(":/assets/Tavik0.jpg"));
}

// at() throws for an index outside the array.
void ScenePictures::release(int background) { m_scaledBackgrounds.at(static_cast<std::size_t>(background)) = QImage(); }

const QImage& ScenePictures::picture(core::ScenePicture which, const core::ShowScene& scene)
{
    // A new scale empties every slot, so no picture of the old scale is handed out.
    if (scene.Scale() != m_scale) {
        m_scale = scene.Scale();
        m_scaledBackgrounds = {};
        m_scaledSatellite = QImage();
    }
    const core::Size size = scene.PictureSize(which);
    if (which == core::ScenePicture::Satellite) {
        if (m_scaledSatellite.isNull())
            m_scaledSatellite = resampled(m_satellite, size);
        return m_scaledSatellite;
    }
    const int index = scene.Background();
    // A reference into the slot, so the resampled picture is stored in place; at() throws for an
    // index past the list.
    QImage& scaled = m_scaledBackgrounds.at(static_cast<std::size_t>(index));
    if (scaled.isNull())
        scaled = resampled(decodedBackground(index), size);
    return scaled;
}

}
