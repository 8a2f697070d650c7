/*
 * Works out the show widget's scale and its place in device pixels. A plain widget uses its own
 * device pixel ratio and its offset in its native parent. A widget in a graphics scene takes the
 * view's ratio times the view's horizontal scale, and its position mapped through the view into
 * the viewport's native parent. An offscreen widget, or a scene with no view or several views,
 * gets no native window.
 */
#include "linux/frmScreensaver/ShowPlacement.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

#include <cmath>

namespace korimbo::qt {

namespace {

// Halves go up, as the painter places the window's origin.
QPoint nearest(QPointF point)
{
    // For example, 2.5 gives 3 and -2.5 gives -2.
    return { static_cast<int>(std::floor(point.x() + 0.5)), static_cast<int>(std::floor(point.y() + 0.5)) };
}

}

ShowPlacement PlacementOf(QWidget& show)
{
    const QGraphicsProxyWidget* proxy = show.graphicsProxyWidget();
    if (!proxy) {
        const qreal ratio = show.devicePixelRatio();
        if (show.testAttribute(Qt::WA_DontShowOnScreen))
            return { ratio, nullptr, QPoint() };
        if (show.isWindow())
            return { ratio, &show, QPoint() };
        QWidget* native = show.nativeParentWidget();
        return { ratio, native, nearest(QPointF(show.mapTo(native, QPoint())) * ratio) };
    }
    const QList<QGraphicsView*> views = proxy->scene() ? proxy->scene()->views() : QList<QGraphicsView*>();
    if (views.size() != 1)
        return { show.devicePixelRatio(), nullptr, QPoint() };
    const QGraphicsView& view = *views.front();
    const qreal ratio = view.devicePixelRatio();
    QWidget* viewport = view.viewport();
    QWidget* native = viewport->nativeParentWidget();
    const QPointF inViewport = view.viewportTransform().map(proxy->mapToScene(QPointF()));
    const QPointF inNative = inViewport + QPointF(viewport->mapTo(native, QPoint()));
    // Only m11 is taken, so the view's horizontal scale stands for its shrink.
    return { ratio * view.transform().m11(), native, nearest(inNative * ratio) };
}

}
