#include "frmHosted/frmHosted.h"

#include "frmScreensaver/frmScreensaver.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

frmHosted::frmHosted()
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

frmHosted::~frmHosted()
{
    // The show's window belongs to its own accessor, not to the scene.
    if (QWidget* show = m_show ? m_show->widget() : nullptr) {
        show->hide();
        m_show->setWidget(nullptr);
    }
}

void frmHosted::StartShow(QSize area)
{
    m_show = m_scene.addWidget(&frmScreensaver::Instance());
    resize(area);
    fit(area);
}

void frmHosted::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (m_show)
        fit(event->size());
}

// The show is laid out for a window `1 / scale` times the host's, so that
// drawn at `scale` it fills the host with the picture centred and whole.
void frmHosted::fit(QSize area)
{
    if (area.isEmpty())
        return;
    const QSize picture = frmScreensaver::Instance().picBG->size();
    const qreal scale = std::min({ 1.0, qreal(area.width()) / picture.width(), qreal(area.height()) / picture.height() });
    const QSize showArea(static_cast<int>(std::ceil(area.width() / scale)), static_cast<int>(std::ceil(area.height() / scale)));
    setTransform(QTransform::fromScale(scale, scale));
    frmScreensaver::Instance().ShowInside(showArea);
    m_scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(showArea)));
}
