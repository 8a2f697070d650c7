#include "frmScreensaver/PictureBox.h"

#include "SSaver1/Twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Slack around a line's band so that the pixels its rounded ends touch are
// repainted too.
constexpr int BandMargin = 2;
constexpr int SegmentPixels = 16;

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

// A long slanted line's bounding box is most of the picture; the pixels it
// really touches lie in short boxes along it.
QRegion PictureBox::lineRegion(QPoint from, QPoint to)
{
    const int segments = std::max(1, std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) / SegmentPixels);
    QRegion region;
    QPoint start = from;
    for (int i = 1; i <= segments; ++i) {
        const QPoint end = from + (to - from) * i / segments;
        region += QRect(start, end).normalized().adjusted(-BandMargin, -BandMargin, BandMargin, BandMargin);
        start = end;
    }
    return region;
}

void PictureBox::updateLineBand(const Line& line, float fromY1, float toY1)
{
    const QPoint fixedEnd = toWidget(line.X2, line.Y2);
    update(lineRegion(toWidget(line.X1, fromY1), fixedEnd) + lineRegion(toWidget(line.X1, toY1), fixedEnd));
}

// Each tick repaints a few thin bands; drawing just those pieces of the
// picture keeps a tick's cost to the pixels that changed.
void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(m_border, m_border, -m_border, -m_border);
    for (const QRect& dirty : event->region()) {
        painter.fillRect(dirty & inside, palette().color(QPalette::Window));
        const QRect pictureArea = dirty & QRect(inside.topLeft(), m_picture.size());
        painter.drawPixmap(pictureArea, m_picture, pictureArea.translated(-inside.topLeft()));
    }
    if (m_border > 0) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    for (const Line* line : m_lines) {
        painter.setPen(QPen(line->BorderColor, 1));
        painter.drawLine(toWidget(line->X1, line->Y1), toWidget(line->X2, line->Y2));
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(Twips::FromPixels(static_cast<float>(event->position().x() - m_border)));
}

void PictureBox::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PictureBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
