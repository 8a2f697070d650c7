#pragma once

// The scene drawn by Qt's painter, in device pixels: pictures copied from
// their copies at the scene's scale, colours filled, the caption's text
// drawn in the scene's caption font.

#include "core/SceneCanvas.h"
#include "core/ShowScene.h"

#include <QRect>
#include <QTransform>

#include <vector>

class QPainter;

namespace korimbo::qt {

class ScenePictures;

class PainterCanvas final : public core::SceneCanvas {
public:
    // Makes one unit of `painter` a device pixel, with the origin at the
    // device pixel corner nearest to where it stood. Returns the map from
    // the painter's units before to the device pixels after.
    static QTransform PaintInDevicePixels(QPainter& painter);

    // `painter` paints in device pixels of the scene's window.
    PainterCanvas(QPainter& painter, ScenePictures& pictures, const core::ShowScene& scene);

    void DrawPicture(core::ScenePicture picture, std::span<const core::Rect> parts, core::Point at) override;
    void Fill(core::Rgb colour, std::span<const core::Rect> parts) override;
    void DrawCaption(std::string_view text, core::Rgb colour, core::Rect area, std::span<const core::Rect> parts) override;

private:
    QPainter& m_painter;
    ScenePictures& m_pictures;
    const core::ShowScene& m_scene;
    // Kept between draws, so that a tick allocates little.
    std::vector<QRect> m_rects;
};

}
