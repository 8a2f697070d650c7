#pragma once

// The show's pictures at the scene's scale: each resampled from its decoded
// pixels the first time the scene shows it at that scale, and kept until the
// scale changes. At the layout's own size a picture is the decoded one,
// shared.

#include "core/SceneCanvas.h"
#include "core/ShowLayout.h"
#include "core/ShowScene.h"

#include <QImage>

#include <array>
#include <functional>

namespace korimbo::qt {

class ScenePictures final {
public:
    // A background as decoded, by index, from the holder that decodes them
    // all; first asked at the first change of background.
    using Backgrounds = std::function<const QImage&(int index)>;

    explicit ScenePictures(Backgrounds backgrounds);

    // 32-bit RGB, of the scene's size for it.
    const QImage& picture(core::ScenePicture which, const core::ShowScene& scene);

private:
    const QImage& decodedBackground(int index);

    Backgrounds m_backgrounds;
    // The first background, decoded by the window itself until the first
    // change of background.
    QImage m_firstBackground;
    bool m_backgroundChanged = false;
    QImage m_satellite;

    double m_scale = 0;
    std::array<QImage, core::ShowLayout::BackgroundCount> m_scaledBackgrounds;
    QImage m_scaledSatellite;
};

}
