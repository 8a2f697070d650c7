/*
 * Paints a fixed resource picture at the widget's top-left over the window colour. The full fill
 * is needed because with opaque painting Qt does not erase the background first.
 */
#include "linux/frmPreview/frmPreviewWindow.h"

#include <QPainter>

namespace korimbo::qt {

frmPreviewWindow::frmPreviewWindow()
    : m_picture(QStringLiteral(":/assets/Preview.jpg"))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void frmPreviewWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawPixmap(0, 0, m_picture);
}

}
