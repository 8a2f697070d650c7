#include "linux/frmHosted/frmHostedWindow.h"

#include "core/ShowLayout.h"
#include "core/Twips.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace korimbo::qt {

frmHostedWindow::frmHostedWindow(HostedShow& show)
    : m_hostedShow(show)
{
    // The host owns the input: events over us go to its window.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
        | Qt::WindowDoesNotAcceptFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(Qt::black);
    setRenderHint(QPainter::SmoothPixmapTransform);
    setScene(&m_scene);
}

void frmHostedWindow::StartShow(QSize area)
{
    m_started = true;
    resize(area);
    fit(area);
}

void frmHostedWindow::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (m_started)
        fit(event->size());
}

// The show is laid out for a window `1 / scale` times the host's, so that
// drawn at `scale` it fills the host with the picture centred and whole.
void frmHostedWindow::fit(QSize area)
{
    if (area.isEmpty())
        return;
    QWidget& show = m_hostedShow.ShowWindow();
    const QSize picture(core::Twips::ToPixels(core::ShowLayout::BackgroundWidth),
        core::Twips::ToPixels(core::ShowLayout::BackgroundHeight));
    const qreal scale = std::min({ 1.0, qreal(area.width()) / picture.width(), qreal(area.height()) / picture.height() });
    const QSize showArea(static_cast<int>(std::ceil(area.width() / scale)), static_cast<int>(std::ceil(area.height() / scale)));
    if (scale < 1)
        drawScaled(show);
    else
        drawDirectly(show);
    setTransform(QTransform::fromScale(scale, scale));
    m_scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(showArea)));
    m_hostedShow.ShowInside(showArea);
}

// Through the scene every change of the show is copied once more, scaled.
void frmHostedWindow::drawScaled(QWidget& show)
{
    if (m_show)
        return;
    release(show);
    m_show = m_scene.addWidget(&show);
}

// At its own size the show paints straight into our window, as it does full
// screen, at the same cost.
void frmHostedWindow::drawDirectly(QWidget& show)
{
    if (show.parentWidget() == viewport())
        return;
    release(show);
    show.setAttribute(Qt::WA_DontShowOnScreen, false);
    show.setParent(viewport());
    show.move(0, 0);
}

// Leaves the show a hidden window of its own.
void frmHostedWindow::release(QWidget& show)
{
    show.hide();
    if (m_show) {
        m_show->setWidget(nullptr);
        delete m_show;
    }
    if (show.parentWidget())
        show.setParent(nullptr);
}

}
