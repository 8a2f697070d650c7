#include "linux/frmScreensaver/ShowCanvas.h"

#include "linux/frmScreensaver/PainterCanvas.h"
#include "linux/frmScreensaver/ServerPicture.h"
#include "linux/qt/Conversions.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace korimbo::qt {

ShowCanvas::ShowCanvas(QWidget& window, const core::ShowScene& scene, ScenePictures::Backgrounds backgrounds)
    : m_window(window)
    , m_scene(scene)
    , m_pictures(std::move(backgrounds))
{
}

ShowCanvas::~ShowCanvas() = default;

void ShowCanvas::paintChanges()
{
    // Where Qt paints the box, the background is made ready here, so that
    // one past the end of the list fails in the handler that showed it, not
    // inside a paint event; the server's pictures are made in the handler.
    if (!m_server)
        m_pictures.picture(core::ScenePicture::Background, m_scene);
    if (m_scene.WindowChanged()) {
        const core::Rect box = m_scene.Box();
        if (m_server && m_server->follow())
            m_server->paint({ &box, 1 });
        else if (m_server)
            m_server = ServerPicture::Over(m_window, m_scene, m_pictures);
        m_window.update();
        return;
    }
    if (m_server) {
        m_server->paint(m_scene.Changes());
        return;
    }
    // Qt repaints a region of the window's own pixels: the one that covers
    // the changed boxes' device pixels.
    const double scale = m_scene.Scale();
    QRegion area;
    for (const core::Rect& change : m_scene.Changes()) {
        const QRect box = ToQt(change);
        m_changedBoxes.push_back(box);
        m_changedArea += box;
        area += QRectF(QPointF(box.topLeft()) / scale, QSizeF(box.size()) / scale).toAlignedRect();
    }
    m_window.repaint(area);
    m_changedBoxes.clear();
    m_changedArea = QRegion();
}

// A tick repaints a few boxes. Qt's region cuts them into many thin bands,
// so the boxes are painted whole, each under a clip of just its rectangle:
// that keeps Qt on its plain copying path, where under a ragged clip it
// blends span by span and hands tall pieces to worker threads. Whatever else
// Qt asks for is painted piece by piece. The scene draws each box whole, so a
// pixel comes out the same whichever box paints it.
void ShowCanvas::paint(const QPaintEvent& event)
{
    QPainter painter(&m_window);
    const QTransform toDevice = PainterCanvas::PaintInDevicePixels(painter);
    PainterCanvas canvas(painter, m_pictures, m_scene);
    QRegion rest;
    for (const QRect& area : event.region())
        rest += toDevice.mapRect(QRectF(area)).toAlignedRect();
    for (const QRect& box : m_changedBoxes)
        compose(painter, canvas, box);
    for (const QRect& piece : rest - m_changedArea)
        compose(painter, canvas, piece);
    // Where the server shows the box, Qt paints it seldom (as the window
    // comes up, or into a picture of it): its background is not kept.
    if (m_server)
        m_pictures.release(m_scene.Background());
}

void ShowCanvas::compose(QPainter& painter, PainterCanvas& canvas, QRect box) const
{
    painter.setClipRect(box);
    const core::Rect area = FromQt(box);
    m_scene.Compose({ &area, 1 }, canvas);
}

void ShowCanvas::shown()
{
    if (!m_server)
        m_server = ServerPicture::Over(m_window, m_scene, m_pictures);
}

// Back with Qt, the box is painted whole.
void ShowCanvas::hidden()
{
    if (!m_server)
        return;
    m_server.reset();
    m_window.update();
}

void ShowCanvas::moved()
{
    if (m_server && !m_server->follow())
        m_server = ServerPicture::Over(m_window, m_scene, m_pictures);
}

}
