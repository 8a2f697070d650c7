#include "linux/frmScreensaver/PainterCanvas.h"

#include "linux/frmScreensaver/ScenePictures.h"
#include "linux/qt/Conversions.h"

#include <QFont>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace korimbo::qt {

namespace {

// The scene's caption font, in device pixels.
QFont CaptionFont(const core::ShowScene& scene)
{
    const core::CaptionFont wanted = scene.Font();
    QStringList families;
    for (const std::string_view family : wanted.families)
        families.push_back(ToQt(family));
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(wanted.pixelHeight);
    font.setWeight(QFont::Normal);
    return font;
}

}

// The painter's own scaling goes: the scene's parts and pictures come in
// device pixels already, and scaled again a pixel whose edges fell between
// device pixels would be blended from two. The window's origin goes to the
// device pixel corner nearest to it, where ShowPlacement puts it for the
// server too.
QTransform PainterCanvas::PaintInDevicePixels(QPainter& painter)
{
    const QTransform units = painter.deviceTransform();
    const QPointF origin = units.map(QPointF());
    const QPointF whole(std::floor(origin.x() + 0.5), std::floor(origin.y() + 0.5));
    painter.resetTransform();
    painter.setWorldTransform(QTransform::fromTranslate(whole.x(), whole.y()) * painter.deviceTransform().inverted());
    return units * QTransform::fromTranslate(-whole.x(), -whole.y());
}

PainterCanvas::PainterCanvas(QPainter& painter, ScenePictures& pictures, const core::ShowScene& scene)
    : m_painter(painter)
    , m_pictures(pictures)
    , m_scene(scene)
{
}

void PainterCanvas::DrawPicture(core::ScenePicture picture, std::span<const core::Rect> parts, core::Point at)
{
    const QImage& image = m_pictures.picture(picture, m_scene);
    for (const core::Rect& part : parts)
        m_painter.drawImage(QPoint(part.left, part.top), image, ToQt(part.translated({ -at.x, -at.y })));
}

void PainterCanvas::Fill(core::Rgb colour, std::span<const core::Rect> parts)
{
    m_rects.clear();
    for (const core::Rect& part : parts)
        m_rects.push_back(ToQt(part));
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ToQt(colour));
    m_painter.drawRects(m_rects.data(), static_cast<int>(m_rects.size()));
}

// Text blends with what lies beneath it, so each of its pixels is drawn
// once: within the parts' union.
void PainterCanvas::DrawCaption(std::string_view text, core::Rgb colour, core::Rect area, std::span<const core::Rect> parts)
{
    QRegion within;
    for (const core::Rect& part : parts)
        within += ToQt(part);
    m_painter.save();
    m_painter.setClipRegion(within, Qt::IntersectClip);
    m_painter.setFont(CaptionFont(m_scene));
    m_painter.setPen(ToQt(colour));
    m_painter.drawText(ToQt(area), Qt::AlignCenter | Qt::TextSingleLine, ToQt(text));
    m_painter.restore();
}

}
