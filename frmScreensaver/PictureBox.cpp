#include "frmScreensaver/PictureBox.h"

#include "SSaver1/Twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// Slack around a line's band so that the pixels its rounded ends touch are
// repainted too.
constexpr int BandMargin = 2;
// Length of the stretches a swept band is cut into, along the line's longer
// axis: each box painted costs more than the pixels it adds.
constexpr int StretchPixels = 128;

QPoint along(QPoint from, QPoint to, int step, int steps) { return from + (to - from) * step / steps; }

// Where an image's picture shows: from its top-left corner at natural size,
// within its box.
QRect shownArea(const Image& image) { return QRect(image.Geometry.topLeft(), image.Picture.size()) & image.Geometry; }

// Whether an image hides everything beneath a box.
bool hides(const Image& image, QRect box) { return !image.Picture.hasAlphaChannel() && shownArea(image).contains(box); }

// Whether a line can touch a box's pixels: an end lies in it or the line
// crosses one of its edges, with a pixel of slack for rounding.
bool passesThrough(QLineF line, QRectF box)
{
    box.adjust(-1, -1, 1, 1);
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const std::array edges { QLineF(box.topLeft(), box.topRight()), QLineF(box.topRight(), box.bottomRight()),
        QLineF(box.bottomRight(), box.bottomLeft()), QLineF(box.bottomLeft(), box.topLeft()) };
    return std::any_of(edges.begin(), edges.end(),
        [&line](const QLineF& edge) { return line.intersects(edge, nullptr) == QLineF::BoundedIntersection; });
}

}

PictureBox::PictureBox(QWidget* parent, int borderPixels)
    : QWidget(parent)
    , m_border(borderPixels)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

QPoint PictureBox::toWidget(float xTwips, float yTwips) const
{
    return { Twips::ToPixels(xTwips) + m_border, Twips::ToPixels(yTwips) + m_border };
}

void PictureBox::paintChanges()
{
    for (const QRect& box : m_changedBoxes)
        m_changedArea += box;
    repaint(m_changedArea);
    m_changedBoxes.clear();
    m_changedArea = QRegion();
}

void PictureBox::moveImage(Image& image, QPoint topLeft)
{
    const QRect left = image.Geometry;
    image.Geometry.moveTopLeft(topLeft);
    for (const QRect& uncovered : QRegion(left) - image.Geometry)
        m_changedBoxes.push_back(uncovered);
    m_changedBoxes.push_back(image.Geometry);
}

// The pixels a line changes when one end moves lie between its old and its
// new course. A long slanted line's bounding box is most of the picture, so
// the band is a few boxes along it, each holding both courses over one stretch.
void PictureBox::updateLineBand(const Line& line, float fromY1, float toY1)
{
    const QPoint oldEnd = toWidget(line.X1, fromY1);
    const QPoint newEnd = toWidget(line.X1, toY1);
    const QPoint fixedEnd = toWidget(line.X2, line.Y2);
    const QPoint span = fixedEnd - oldEnd;
    const int stretches = std::max(1, std::max(std::abs(span.x()), std::abs(span.y())) / StretchPixels);
    for (int i = 0; i < stretches; ++i) {
        const QRect oldCourse(along(oldEnd, fixedEnd, i, stretches), along(oldEnd, fixedEnd, i + 1, stretches));
        const QRect newCourse(along(newEnd, fixedEnd, i, stretches), along(newEnd, fixedEnd, i + 1, stretches));
        const QRect bothCourses = oldCourse.normalized() | newCourse.normalized();
        m_changedBoxes.push_back(bothCourses.adjusted(-BandMargin, -BandMargin, BandMargin, BandMargin));
    }
}

// A tick repaints a few boxes. Qt's region cuts them into many thin bands,
// so the boxes are painted whole, each under a clip of just its rectangle:
// that keeps Qt on its plain copying path, where under a ragged clip it
// blends span by span and hands tall pieces to worker threads. Whatever else
// Qt asks for is painted piece by piece.
void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& box : m_changedBoxes)
        paintBox(painter, box);
    for (const QRect& piece : event->region() - m_changedArea)
        paintBox(painter, piece);
}

void PictureBox::paintBox(QPainter& painter, QRect box) const
{
    painter.setClipRect(box);
    const auto hidesBox = [box](const Image* image) { return hides(*image, box); };
    if (std::none_of(m_images.begin(), m_images.end(), hidesBox)) {
        paintBackground(painter, box);
        paintLines(painter, box);
    }
    for (const Image* image : m_images) {
        const QRect shown = shownArea(*image) & box;
        if (!shown.isEmpty())
            painter.drawPixmap(shown, image->Picture, shown.translated(-image->Geometry.topLeft()));
    }
}

void PictureBox::paintBackground(QPainter& painter, QRect box) const
{
    const QRect inside = rect().adjusted(m_border, m_border, -m_border, -m_border);
    const QRect pictureArea(inside.topLeft(), m_picture.size());
    const QRect background = box & inside;
    if (!pictureArea.contains(background))
        painter.fillRect(background, palette().color(QPalette::Window));
    const QRect shown = background & pictureArea;
    painter.drawPixmap(shown, m_picture, shown.translated(-inside.topLeft()));
    if (m_border > 0 && !inside.contains(box)) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Drawing a line costs more per call than per pixel, so only the lines that
// cross the box are drawn.
void PictureBox::paintLines(QPainter& painter, QRect box) const
{
    for (const Line* line : m_lines) {
        const QLine course(toWidget(line->X1, line->Y1), toWidget(line->X2, line->Y2));
        if (!passesThrough(course.toLineF(), box))
            continue;
        painter.setPen(QPen(line->BorderColor, 1));
        painter.drawLine(course);
    }
}

bool PictureBox::overImage(QPoint at) const
{
    return std::any_of(
        m_images.begin(), m_images.end(), [at](const Image* image) { return image->Geometry.contains(at); });
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    if (overImage(event->position().toPoint()))
        return;
    emit MouseMove(Twips::FromPixels(static_cast<float>(event->position().x() - m_border)));
}

void PictureBox::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PictureBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
