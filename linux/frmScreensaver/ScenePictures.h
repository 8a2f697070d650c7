#pragma once

// The show's pictures at the scene's scale: each decoded and resampled the
// first time the scene shows it at that scale, and kept until the scale
// changes or the X server holds it. At the layout's own size a picture is
// the decoded one, shared.

#include "core/SceneCanvas.h"
#include "core/ShowLayout.h"
#include "core/ShowScene.h"

#include <QImage>

#include <array>
#include <functional>

namespace korimbo::qt {

class ScenePictures final {
public:
    // A background decoded, by index, by the holder of the backgrounds;
    // first asked at the first change of background.
    using Backgrounds = std::function<QImage(int index)>;

    explicit ScenePictures(Backgrounds backgrounds);

    // 32-bit RGB, of the scene's size for it.
    const QImage& picture(core::ScenePicture which, const core::ShowScene& scene);
    // Lets go of a background that the X server holds now; it is made
    // again if the window paints it itself after all.
    void release(int background);

private:
    QImage decodedBackground(int index);

    Backgrounds m_backgrounds;
    // Until the first change of background the window decodes the first one
    // itself.
    bool m_backgroundChanged = false;
    QImage m_satellite;

    double m_scale = 0;
    std::array<QImage, core::ShowLayout::BackgroundCount> m_scaledBackgrounds;
    QImage m_scaledSatellite;
};

}
