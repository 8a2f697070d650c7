#include "frmScreensaver/PictureBox.h"

#include "SSaver1/Twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Slack around a line's band so that the pixels its rounded ends touch are
// repainted too.
constexpr int BandMargin = 2;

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

void PictureBox::updateLineBand(const Line& line, float fromY1, float toY1)
{
    const QPoint fixedEnd = toWidget(line.X2, line.Y2);
    const QPoint from = toWidget(line.X1, fromY1);
    const QPoint to = toWidget(line.X1, toY1);
    const int top = std::min({ fixedEnd.y(), from.y(), to.y() });
    const int bottom = std::max({ fixedEnd.y(), from.y(), to.y() });
    const int left = std::min(fixedEnd.x(), from.x());
    const int right = std::max(fixedEnd.x(), from.x());
    update(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-BandMargin, -BandMargin, BandMargin, BandMargin));
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    if (m_border > 0) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.fillRect(rect().adjusted(m_border, m_border, -m_border, -m_border), palette().color(QPalette::Window));
    painter.drawPixmap(m_border, m_border, m_picture);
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
