#pragma once

// The scene's picture box drawn by the X server. Its pictures, at the
// scene's scale, are uploaded once and kept there, and so is the caption's
// box, rendered by Qt with what lies beneath it whenever it changes; a beam
// is the runs of device pixels the scene lights. A tick then composes each
// changed box in the server, layer over layer as the scene orders them, and
// shows it, at the cost of a few small requests.

#include "core/SceneCanvas.h"
#include "core/ShowScene.h"
#include "linux/x11/ServerCanvas.h"

#include <QImage>
#include <QRect>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace korimbo::qt {

class ScenePictures;

class ServerPicture final : public core::SceneCanvas {
public:
    // The box of the scene in `window` drawn by the server, all of it shown
    // at once. Null where the server cannot draw it: off any screen, not on
    // X11, or on a screen whose pixels its pictures do not take.
    static std::unique_ptr<ServerPicture> Over(QWidget& window, const core::ShowScene& scene, ScenePictures& pictures);
    ServerPicture(QWidget& window, const core::ShowScene& scene, ScenePictures& pictures,
        std::unique_ptr<ServerCanvas> canvas, QPoint origin);

    // Follows the scene's box to where it now stands in the window, and the
    // window to where it now shows. False when the scene has another scale
    // or the window shows elsewhere than it did, which takes a new one.
    bool follow();
    // Composes these boxes of the window's device pixels and shows them.
    void paint(std::span<const core::Rect> boxes);

    void DrawPicture(core::ScenePicture picture, std::span<const core::Rect> parts, core::Point at) override;
    void Fill(core::Rgb colour, std::span<const core::Rect> parts) override;
    void DrawCaption(std::string_view text, core::Rgb colour, core::Rect area, std::span<const core::Rect> parts) override;

private:
    // What the caption's box shows.
    struct Caption {
        std::string text;
        core::Rgb colour;
        int background = 0;
        core::Rect area;

        friend bool operator==(const Caption&, const Caption&) = default;
    };

    // Parts of the window on the canvas, which holds the box alone.
    const std::vector<QRect>& onCanvas(std::span<const core::Rect> parts, std::vector<QRect>& into) const;
    QPoint onCanvas(core::Point at) const;
    ServerCanvas::Picture picture(core::ScenePicture which);
    ServerCanvas::Picture upload(const QImage& image);
    void drawCaption();

    QWidget& m_window;
    const core::ShowScene& m_scene;
    ScenePictures& m_pictures;
    std::unique_ptr<ServerCanvas> m_canvas;
    // Where the window's top-left corner lies in its native window.
    const QPoint m_origin;
    const double m_scale;
    // The scene's box in the window's device pixels, which the canvas covers.
    QRect m_box;
    // The pictures in the server: the satellite, and the backgrounds by index.
    std::optional<ServerCanvas::Picture> m_satellite;
    std::map<int, ServerCanvas::Picture> m_backgrounds;
    // The caption's box as the server keeps it.
    std::optional<Caption> m_caption;
    ServerCanvas::Picture m_captionPicture = 0;
    // The caption the change under way shows, and its parts: the caption is
    // the top layer, drawn once the scene has drawn the others.
    Caption m_wantedCaption;
    std::vector<QRect> m_captionParts;
    // Kept between changes, so that a tick allocates nothing.
    std::vector<core::Rect> m_areas;
    std::vector<QRect> m_parts;
};

}
