#pragma once

// The show's window drawn from its scene: the picture box by the X server
// where it can (ServerPicture), everything else by Qt's painter in the
// window's paint events (PainterCanvas), both in the window's device
// pixels.

#include "core/ShowScene.h"
#include "linux/frmScreensaver/ScenePictures.h"

#include <QRect>
#include <QRegion>

#include <memory>
#include <vector>

class QPaintEvent;
class QPainter;
class QWidget;

namespace korimbo::qt {

class PainterCanvas;
class ServerPicture;

class ShowCanvas final {
public:
    ShowCanvas(QWidget& window, const core::ShowScene& scene, ScenePictures::Backgrounds backgrounds);
    ~ShowCanvas();
    ShowCanvas(const ShowCanvas&) = delete;
    ShowCanvas& operator=(const ShowCanvas&) = delete;

    // Puts what the scene changed on the screen at once: its boxes at
    // once, or, when the whole window changed, on the next paint event.
    void paintChanges();
    // Paints the region of the window that `event` asks for.
    void paint(const QPaintEvent& event);

    // The window shows on a screen, stops showing, or moved: the server
    // takes the box where it can, and follows it.
    void shown();
    void hidden();
    void moved();

private:
    void compose(QPainter& painter, PainterCanvas& canvas, QRect box) const;

    QWidget& m_window;
    const core::ShowScene& m_scene;
    ScenePictures m_pictures;
    std::unique_ptr<ServerPicture> m_server;
    // The boxes the change under way repaints, whole, in device pixels, and
    // their union.
    std::vector<QRect> m_changedBoxes;
    QRegion m_changedArea;
};

}
