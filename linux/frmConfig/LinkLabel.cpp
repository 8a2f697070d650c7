/*
 * Emits Click only when a left press on the label is followed by a left release still inside its
 * rectangle; a press with any other button clears the pending press.
 */
#include "linux/frmConfig/LinkLabel.h"

#include <QMouseEvent>

namespace korimbo::qt {

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit Click();
}

}
