#pragma once

// A picture box drawn by the X server. Its background, its images and its
// child widgets are pictures Qt paints once (again when they change) and the
// server keeps; a line is the rectangles of the device pixels it lights,
// worked out as Qt fills it. A tick then composes each changed box in the
// server, layer over layer as Qt paints them, and shows it, at the cost of a
// few small requests.

#include "linux/x11/ServerCanvas.h"

#include <QImage>
#include <QLine>
#include <QList>
#include <QPointF>
#include <QRect>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace korimbo::qt {

class FilledRows;
class ShowCanvas;
struct Image;

class ServerPicture {
public:
    // The box drawn by the server, all of it shown at once: on an X11 screen
    // at a whole device pixel ratio, in its own window or shrunk through a
    // graphics view. Null elsewhere (offscreen, at a ratio that is not whole,
    // shrunk to less than a device pixel) and with an image that lets through
    // what lies beneath it.
    static std::unique_ptr<ServerPicture> Over(ShowCanvas& box);
    // `origin`: where the box's top-left corner lies on the canvas of `size`,
    // in device pixels.
    ServerPicture(ShowCanvas& box, std::unique_ptr<ServerCanvas> canvas, int ratio, qreal shrink,
        QPointF origin, QSize size);

    // Follows the box to where it now shows. False when it shows at another
    // scale, or shrunk a fraction of a device pixel away, which takes other
    // pictures.
    bool follow();
    // The box shows another picture: the whole box and its children change.
    void backgroundChanged();
    // The child looks different.
    void childChanged(const QWidget& child);
    // Composes and shows these boxes, in the box's own pixels.
    void paint(const std::vector<QRect>& boxes);

private:
    // Where a box of the box's own pixels lies on the canvas, in device
    // pixels, and the device pixels it touches there.
    QRectF deviceArea(QRect box) const;
    QRect device(QRect box) const;
    QImage deviceImage(QSize size, QImage::Format format) const;
    void shrinkPainter(QPainter& painter) const;
    QSizeF imageSize(QRect area) const;
    QPointF imageInset(QRect area) const;
    // Where the picture of an image showing in `area` goes on the canvas.
    QPoint imagePlace(QRect area) const;
    ServerCanvas::Picture paintPicture(
        QSize size, QPointF boxAt, const std::function<void(QPainter&, QRect)>& paint) const;
    void compose();
    // Fills the changed areas' part of `at` with `picture`, its top-left
    // corner at `origin`.
    void layer(ServerCanvas::Picture picture, QRect at, QPoint origin);
    ServerCanvas::Picture background();
    ServerCanvas::Picture image(const Image& image);
    ServerCanvas::Picture child(const QWidget& widget);
    void addPart(QRect part);
    std::array<QPointF, 4> deviceLineArea(QLine course) const;
    // Adds the line's pixels in the changed areas to the parts.
    void addLineParts(const FilledRows& rows);

    ShowCanvas& m_box;
    std::unique_ptr<ServerCanvas> m_canvas;
    const int m_ratio;
    const qreal m_shrink;
    // Device pixels per pixel of the box.
    const qreal m_scale;
    // Where the box's top-left corner lies on the canvas: between two device
    // pixels when shrunk, as Qt draws it there too.
    const QPointF m_origin;
    // The device pixels whose centres the box covers, which are the canvas's.
    const QRect m_whole;
    // The pictures in the server: the backgrounds and the images by their
    // pixmaps' cache keys, the children by widget.
    std::map<qint64, ServerCanvas::Picture> m_backgrounds;
    // The one the box shows, once looked up.
    std::optional<ServerCanvas::Picture> m_background;
    std::map<qint64, ServerCanvas::Picture> m_images;
    std::map<const QWidget*, ServerCanvas::Picture> m_children;
    std::vector<const QWidget*> m_staleChildren;
    // Its children, which the program makes once.
    const QList<QWidget*> m_childWidgets;
    // The areas of the change under way in device pixels, and a layer's
    // parts in them; kept between changes, so that a tick allocates nothing.
    std::vector<QRect> m_areas;
    std::vector<QRect> m_parts;
};

}
