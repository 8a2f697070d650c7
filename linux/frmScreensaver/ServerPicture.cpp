/*
 * Draws the scene's box through an X server canvas. Over() checks that the window's placement has
 * the scene's scale, creates the canvas at the box's place in the native window and paints the
 * whole box once. Each paint() clips the asked boxes to the scene's box and has the scene compose
 * them onto this object. Pictures and fills go straight to the canvas, in coordinates relative to
 * the box. The caption is only recorded, then drawn last from a server picture that Qt renders
 * again when it changes. follow() returns false when a new object is needed.
 */
#include "linux/frmScreensaver/ServerPicture.h"

#include "linux/frmScreensaver/PainterCanvas.h"
#include "linux/frmScreensaver/ScenePictures.h"
#include "linux/frmScreensaver/ShowPlacement.h"
#include "linux/qt/Conversions.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace korimbo::qt {

std::unique_ptr<ServerPicture> ServerPicture::Over(QWidget& window, const core::ShowScene& scene, ScenePictures& pictures)
{
    const ShowPlacement place = PlacementOf(window);
    const QRect box = ToQt(scene.Box());
    // No object when there is no native window, the placement's scale differs from the scene's, or
    // the box is empty.
    if (!place.native || place.scale != scene.Scale() || box.isEmpty())
        return nullptr;
    auto canvas = ServerCanvas::Create(place.native->winId(), box.topLeft() + place.origin, box.size());
    if (!canvas)
        return nullptr;
    auto picture = std::make_unique<ServerPicture>(window, scene, pictures, std::move(canvas), place.origin);
    const core::Rect whole = scene.Box();
    picture->paint({ &whole, 1 });
    return picture;
}

ServerPicture::ServerPicture(QWidget& window, const core::ShowScene& scene, ScenePictures& pictures,
    std::unique_ptr<ServerCanvas> canvas, QPoint origin)
    : m_window(window)
    , m_scene(scene)
    , m_pictures(pictures)
    , m_canvas(std::move(canvas))
    , m_origin(origin)
    , m_scale(scene.Scale())
    , m_box(ToQt(scene.Box()))
{
}

bool ServerPicture::follow()
{
    const ShowPlacement place = PlacementOf(m_window);
    const QRect box = ToQt(m_scene.Box());
    // Only a move of the box inside the window is followed. A new origin, a new scale or a new box
    // size needs a new object, since the canvas size and the uploaded pictures are fixed.
    if (!place.native || place.origin != m_origin || place.scale != m_scale || m_scene.Scale() != m_scale
        || box.size() != m_box.size())
        return false;
    if (box != m_box) {
        m_box = box;
        // For example, a box at (100,50) with origin (8,0) puts the canvas at (108,50).
        m_canvas->move(box.topLeft() + m_origin);
    }
    return true;
}

void ServerPicture::paint(std::span<const core::Rect> boxes)
{
    // Empty intersections are dropped, so boxes outside the scene compose nothing.
    m_areas.clear();
    for (const core::Rect& box : boxes) {
        const core::Rect area = core::Intersection(box, m_scene.Box());
        if (!area.empty())
            m_areas.push_back(area);
    }
    // Cleared before composing, so drawCaption() acts only if this compose called DrawCaption.
    m_captionParts.clear();
    m_scene.Compose(m_areas, *this);
    drawCaption();
    // Shows only the areas composed this time, converted into the reused m_parts.
    m_canvas->present(onCanvas(m_areas, m_parts));
}

const std::vector<QRect>& ServerPicture::onCanvas(std::span<const core::Rect> parts, std::vector<QRect>& into) const
{
    into.clear();
    // For example, a box at (100,50) moves a part at (120,60) to (20,10).
    for (const core::Rect& part : parts)
        into.push_back(ToQt(part).translated(-m_box.topLeft()));
    return into;
}

QPoint ServerPicture::onCanvas(core::Point at) const { return ToQt(at) - m_box.topLeft(); }

void ServerPicture::DrawPicture(core::ScenePicture which, std::span<const core::Rect> parts, core::Point at)
{
    m_canvas->fill(onCanvas(parts, m_parts), picture(which), onCanvas(at));
}

void ServerPicture::Fill(core::Rgb colour, std::span<const core::Rect> parts)
{
    m_canvas->fill(onCanvas(parts, m_parts), ToQt(colour).rgb());
}

void ServerPicture::DrawCaption(std::string_view text, core::Rgb colour, core::Rect area, std::span<const core::Rect> parts)
{
    // The caption waits until the scene has drawn the layers beneath it.
    onCanvas(parts, m_captionParts);
    // The background index is part of the caption, so a new background renders it again even with
    // the same text.
    m_wantedCaption = { std::string(text), colour, m_scene.Background(), area };
}

// The caption's box as Qt paints it, the layers beneath included, rendered
// again when it changes. What lies beneath is read back from the frame,
// which holds it whole when this tick drew the whole box anew (as a new
// caption or background does), so that the program need not keep the
// pictures the server holds; otherwise Qt paints it from them.
void ServerPicture::drawCaption()
{
    if (m_captionParts.empty())
        return;
    if (m_caption != m_wantedCaption) {
        const core::Rect& area = m_wantedCaption.area;
        // A new size needs a new server picture; a caption of the same size reuses the one it has.
        if (m_caption && m_caption->area.size() != area.size()) {
            m_canvas->release(m_captionPicture);
            m_caption.reset();
        }
        if (!m_caption)
            m_captionPicture = m_canvas->create(ToQt(area.size()));
        const bool drawnBeneath
            = std::any_of(m_areas.begin(), m_areas.end(), [&area](const core::Rect& drawn) { return drawn.contains(area); });
        QImage image;
        if (drawnBeneath)
            image = m_canvas->read(ToQt(area).translated(-m_box.topLeft()));
        // A window the server has lost gives nothing back.
        const bool readBeneath = !image.isNull();
        if (!readBeneath)
            image = QImage(ToQt(area.size()), QImage::Format_RGB32);
        {
            QPainter painter(&image);
            // Moves the caption area's top-left corner to the image's origin.
            painter.translate(-area.left, -area.top);
            PainterCanvas canvas(painter, m_pictures, m_scene);
            // Over pixels read back only the caption is drawn; otherwise Qt composes the whole
            // scene in the area.
            if (readBeneath)
                canvas.DrawCaption(m_wantedCaption.text, m_wantedCaption.colour, area, { &area, 1 });
            else
                m_scene.Compose({ &area, 1 }, canvas);
        }
        m_canvas->write(m_captionPicture, image, QPoint());
        m_caption = m_wantedCaption;
    }
    // Each tick that draws the caption fills its parts from the kept server picture, at the
    // caption's place on the canvas.
    m_canvas->fill(m_captionParts, m_captionPicture, onCanvas(m_wantedCaption.area.topLeft()));
}

ServerCanvas::Picture ServerPicture::picture(core::ScenePicture which)
{
    if (which == core::ScenePicture::Satellite) {
        if (!m_satellite)
            m_satellite = upload(m_pictures.picture(which, m_scene));
        return *m_satellite;
    }
    // try_emplace adds an entry only for a new index, so each background is uploaded once per
    // object.
    const auto [found, added] = m_backgrounds.try_emplace(m_scene.Background());
    if (added) {
        found->second = upload(m_pictures.picture(which, m_scene));
        // Once uploaded, ScenePictures' copy is dropped and the server holds the only one.
        m_pictures.release(m_scene.Background());
    }
    return found->second;
}

ServerCanvas::Picture ServerPicture::upload(const QImage& image)
{
    const ServerCanvas::Picture picture = m_canvas->create(image.size());
    m_canvas->write(picture, image, QPoint());
    return picture;
}

}
