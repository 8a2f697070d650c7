#include "linux/frmScreensaver/ShowCanvas.h"

#include "core/LineBand.h"
#include "core/Twips.h"
#include "linux/frmScreensaver/ServerPicture.h"
#include "linux/qt/Conversions.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace korimbo::qt {

namespace {

// The parts of `box` outside `cover`: the bands above and below it, and
// beside it between those.
std::array<QRect, 4> outside(QRect box, QRect cover)
{
    const QRect common = box & cover;
    if (common.isEmpty())
        return { box };
    return { QRect(QPoint(box.left(), box.top()), QPoint(box.right(), common.top() - 1)),
        QRect(QPoint(box.left(), common.bottom() + 1), QPoint(box.right(), box.bottom())),
        QRect(QPoint(box.left(), common.top()), QPoint(common.left() - 1, common.bottom())),
        QRect(QPoint(common.right() + 1, common.top()), QPoint(box.right(), common.bottom())) };
}

// Whether an image hides everything beneath a box.
bool hides(const Image& image, QRect box)
{
    return !image.Picture.hasAlphaChannel() && ShowCanvas::shownArea(image).contains(box);
}

// Whether a line `thickness` pixels thick can touch a box's pixels: an end
// lies in it or the line crosses one of its edges, with slack for the
// thickness and for rounding.
bool passesThrough(QLineF line, qreal thickness, QRectF box)
{
    box.adjust(-thickness, -thickness, thickness, thickness);
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const std::array edges { QLineF(box.topLeft(), box.topRight()), QLineF(box.topRight(), box.bottomRight()),
        QLineF(box.bottomRight(), box.bottomLeft()), QLineF(box.bottomLeft(), box.topLeft()) };
    return std::any_of(edges.begin(), edges.end(),
        [&line](const QLineF& edge) { return line.intersects(edge, nullptr) == QLineF::BoundedIntersection; });
}

// A line is a pixel thick, and never thinner than a device pixel, as where a
// host's small window shows the box scaled down: thinner, it would fall
// between device pixels and break up.
qreal lineThickness(qreal deviceScale) { return std::max(1.0, 1 / deviceScale); }

}

// A line as the area it covers: its thickness across its longer axis at each
// pixel step along it, end pixels included. Filled as a polygon it lights the
// same device pixels whatever part of it a box clips, at any scale; a line
// stroked at a scale other than 1 is cut to the clip first and comes out a
// pixel off here and there. The corners go round anticlockwise: Qt fills a
// polygon that goes clockwise round an upright rectangle from its top-left
// corner as a rectangle, rounded otherwise, and the X server draws the line
// as Qt fills polygons.
std::array<QPointF, 4> ShowCanvas::lineArea(QLine course, qreal deviceScale)
{
    const QPointF from = QPointF(course.p1()) + QPointF(0.5, 0.5);
    const QPointF to = QPointF(course.p2()) + QPointF(0.5, 0.5);
    const QPointF direction = to - from;
    const bool wide = std::abs(direction.x()) >= std::abs(direction.y());
    const qreal steps = std::max(std::abs(wide ? direction.x() : direction.y()), 1.0);
    const QPointF halfStep = direction * (0.5 / steps);
    const qreal thickness = lineThickness(deviceScale);
    const QPointF halfAcross = wide ? QPointF(0, thickness / 2) : QPointF(thickness / 2, 0);
    const QPointF start = from - halfStep - halfAcross;
    const QPointF startAcross = from - halfStep + halfAcross;
    const QPointF end = to + halfStep - halfAcross;
    const QPointF endAcross = to + halfStep + halfAcross;
    // Anticlockwise on the screen, whose y runs down.
    const bool clockwise = direction.x() * halfAcross.y() - direction.y() * halfAcross.x() > 0;
    if (clockwise)
        return { start, startAcross, endAcross, end };
    return { start, end, endAcross, startAcross };
}

ShowCanvas::ShowCanvas(QWidget* parent, int borderPixels)
    : QWidget(parent)
    , m_border(borderPixels)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ShowCanvas::~ShowCanvas() = default;

QRect ShowCanvas::shownArea(const Image& image)
{
    return QRect(image.Geometry.topLeft(), image.Picture.size()) & image.Geometry;
}

void ShowCanvas::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    if (m_server) {
        m_server->backgroundChanged();
        m_changedBoxes.push_back(rect());
    } else {
        update();
    }
}

// The box is drawn by the X server while it shows on an X11 screen as it is,
// and by Qt everywhere else; back with Qt, it is repainted whole.
void ShowCanvas::showEvent(QShowEvent*)
{
    if (!m_server)
        m_server = ServerPicture::Over(*this);
}

void ShowCanvas::hideEvent(QHideEvent* event)
{
    if (event->spontaneous() || !m_server)
        return;
    m_server.reset();
    update();
}

void ShowCanvas::moveEvent(QMoveEvent*) { followWindow(); }

void ShowCanvas::followWindow()
{
    if (m_server && !m_server->follow())
        m_server = ServerPicture::Over(*this);
}

void ShowCanvas::childChanged(const QWidget& child)
{
    if (!m_server)
        return;
    m_server->childChanged(child);
    m_changedBoxes.push_back(child.geometry());
}

QPoint ShowCanvas::toWidget(float xTwips, float yTwips) const
{
    return { core::Twips::ToPixels(xTwips) + m_border, core::Twips::ToPixels(yTwips) + m_border };
}

void ShowCanvas::paintChanges()
{
    if (m_server) {
        m_server->paint(m_changedBoxes);
        m_changedBoxes.clear();
        return;
    }
    for (const QRect& box : m_changedBoxes)
        m_changedArea += box;
    repaint(m_changedArea);
    m_changedBoxes.clear();
    m_changedArea = QRegion();
}

void ShowCanvas::moveImage(Image& image, QPoint topLeft)
{
    const QRect left = image.Geometry;
    image.Geometry.moveTopLeft(topLeft);
    for (const QRect& uncovered : outside(left, image.Geometry)) {
        if (!uncovered.isEmpty())
            m_changedBoxes.push_back(uncovered);
    }
    m_changedBoxes.push_back(image.Geometry);
}

void ShowCanvas::updateLineBand(const core::Line& line, float fromY1, float toY1)
{
    for (const core::Rect& box : core::LineBand(FromQt(toWidget(line.X1, fromY1)), FromQt(toWidget(line.X1, toY1)),
             FromQt(toWidget(line.X2, line.Y2))))
        m_changedBoxes.push_back(ToQt(box));
}

// A tick repaints a few boxes. Qt's region cuts them into many thin bands,
// so the boxes are painted whole, each under a clip of just its rectangle:
// that keeps Qt on its plain copying path, where under a ragged clip it
// blends span by span and hands tall pieces to worker threads. Whatever else
// Qt asks for is painted piece by piece.
//
// Within a box every picture and line is drawn whole and only clipped, so
// that each device pixel takes the colour a full repaint gives it whichever
// box paints it. At a scale other than 1 a picture drawn from a part of it
// is stretched from that part's own corner, and its rows and columns fall a
// device pixel apart from those of the whole.
void ShowCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& box : m_changedBoxes)
        paintBox(painter, box);
    for (const QRect& piece : event->region() - m_changedArea)
        paintBox(painter, piece);
}

void ShowCanvas::paintBox(QPainter& painter, QRect box) const
{
    painter.setClipRect(box);
    const auto hidesBox = [box](const Image* image) { return hides(*image, box); };
    if (std::none_of(m_images.begin(), m_images.end(), hidesBox)) {
        paintBackground(painter, box);
        paintLines(painter, box);
    }
    for (const Image* image : m_images) {
        const QRect shown = shownArea(*image);
        if (shown.intersects(box))
            painter.drawPixmap(shown, image->Picture, shown.translated(-image->Geometry.topLeft()));
    }
}

// The border is filled, not stroked: a one-pixel pen is centred on the edges
// of the rectangle it strokes, so at a scale other than 1 it paints over part
// of the picture's last row and column and leaves part of the border as it
// was.
void ShowCanvas::paintBackground(QPainter& painter, QRect box) const
{
    const QRect inside = rect().adjusted(m_border, m_border, -m_border, -m_border);
    const QRect pictureArea = QRect(inside.topLeft(), m_picture.size()) & inside;
    const QRect background = box & inside;
    if (!pictureArea.contains(background))
        painter.fillRect(background, palette().color(QPalette::Window));
    if (pictureArea.intersects(box))
        painter.drawPixmap(pictureArea, m_picture, pictureArea.translated(-inside.topLeft()));
    if (m_border > 0 && !inside.contains(box)) {
        for (const QRect& side : QRegion(rect()) - inside)
            painter.fillRect(side, palette().color(QPalette::WindowText));
    }
}

// Drawing a line costs more per call than per pixel, so only the lines that
// cross the box are drawn.
void ShowCanvas::paintLines(QPainter& painter, QRect box) const
{
    for (const core::Line* line : m_lines) {
        const QLine lineCourse = course(*line);
        if (passesThrough(lineCourse.toLineF(), lineThickness(painter.deviceTransform().m11()), box))
            paintLine(painter, lineCourse, ToQt(line->BorderColor));
    }
}

QLine ShowCanvas::course(const core::Line& line) const
{
    return { toWidget(line.X1, line.Y1), toWidget(line.X2, line.Y2) };
}

void ShowCanvas::paintLine(QPainter& painter, QLine course, QColor colour) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const std::array<QPointF, 4> area = lineArea(course, painter.deviceTransform().m11());
    painter.drawPolygon(area.data(), static_cast<int>(area.size()));
}

bool ShowCanvas::overImage(QPoint at) const
{
    return std::any_of(
        m_images.begin(), m_images.end(), [at](const Image* image) { return image->Geometry.contains(at); });
}

void ShowCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (overImage(event->position().toPoint()))
        return;
    emit MouseMove(core::Twips::FromPixels(static_cast<float>(event->position().x() - m_border)));
}

void ShowCanvas::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ShowCanvas::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ShowCanvas::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}
