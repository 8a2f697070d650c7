#include "linux/frmScreensaver/ServerPicture.h"

#include "linux/frmScreensaver/FilledRows.h"
#include "linux/frmScreensaver/ShowCanvas.h"
#include "linux/qt/Conversions.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>

namespace korimbo::qt {

namespace {

// Pictures for the server are painted a band of rows of at most this many
// bytes at a time, so that none takes a whole picture's memory in the
// program.
constexpr int BandBytes = 32 * 1024;
constexpr int PixelBytes = 4;

// Where the box shows: inside which native window, from which point in
// device pixels (between two of them when shrunk), at which whole device
// pixel ratio and shrunk by how much.
struct Placement {
    QWidget* native;
    QPointF topLeft;
    int ratio;
    qreal shrink;
};

// The box in its own window, or scaled down through the one view of a
// graphics scene, as in a host's small pane.
std::optional<Placement> placementOf(const ShowCanvas& box)
{
    const QWidget* window = box.window();
    const qreal ratio = box.devicePixelRatio();
    if (ratio != std::floor(ratio))
        return std::nullopt;
    const int wholeRatio = static_cast<int>(ratio);
    if (const QGraphicsProxyWidget* proxy = window->graphicsProxyWidget()) {
        const QList<QGraphicsView*> views = proxy->scene() ? proxy->scene()->views() : QList<QGraphicsView*>();
        if (views.size() != 1)
            return std::nullopt;
        const QGraphicsView& view = *views.front();
        const QTransform scaling = view.transform();
        if (scaling.type() > QTransform::TxScale || scaling.m11() != scaling.m22() || scaling.m11() > 1)
            return std::nullopt;
        QWidget* viewport = view.viewport();
        QWidget* native = viewport->nativeParentWidget();
        const QPointF inViewport = view.viewportTransform().map(proxy->mapToScene(QPointF(box.mapTo(window, QPoint()))));
        const QPointF inNative = inViewport + QPointF(viewport->mapTo(native, QPoint()));
        return Placement { native, inNative * ratio, wholeRatio, scaling.m11() };
    }
    if (window->testAttribute(Qt::WA_DontShowOnScreen))
        return std::nullopt;
    QWidget* native = box.nativeParentWidget();
    return Placement { native, QPointF(box.mapTo(native, QPoint()) * wholeRatio), wholeRatio, 1 };
}

// The device pixels whose centres lie in `area`: those Qt paints when it
// fills it.
QRect covered(QRectF area)
{
    return QRect(
        QPoint(qRound(area.left()), qRound(area.top())), QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1));
}

// The device pixels the box covers where it shows, on which its canvas lies.
QRect canvasArea(const Placement& place, QSize box)
{
    return covered(QRectF(place.topLeft, QSizeF(box) * (place.ratio * place.shrink)));
}

}

std::unique_ptr<ServerPicture> ServerPicture::Over(ShowCanvas& box)
{
    const auto& images = box.images();
    if (std::any_of(images.begin(), images.end(), [](const Image* image) { return image->Picture.hasAlphaChannel(); }))
        return nullptr;
    const std::optional<Placement> place = placementOf(box);
    if (!place)
        return nullptr;
    const QRect area = canvasArea(*place, box.size());
    if (area.isEmpty())
        return nullptr;
    auto canvas = ServerCanvas::Create(place->native->winId(), area.topLeft(), area.size());
    if (!canvas)
        return nullptr;
    auto picture = std::make_unique<ServerPicture>(
        box, std::move(canvas), place->ratio, place->shrink, place->topLeft - QPointF(area.topLeft()), area.size());
    picture->paint({ box.rect() });
    return picture;
}

ServerPicture::ServerPicture(ShowCanvas& box, std::unique_ptr<ServerCanvas> canvas, int ratio, qreal shrink,
    QPointF origin, QSize size)
    : m_box(box)
    , m_canvas(std::move(canvas))
    , m_ratio(ratio)
    , m_shrink(shrink)
    , m_scale(ratio * shrink)
    , m_origin(origin)
    , m_whole(QPoint(), size)
    , m_childWidgets(box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
{
}

bool ServerPicture::follow()
{
    const std::optional<Placement> place = placementOf(m_box);
    if (!place || place->ratio != m_ratio || place->shrink != m_shrink)
        return false;
    const QRect area = canvasArea(*place, m_box.size());
    if (place->topLeft - QPointF(area.topLeft()) != m_origin || area.size() != m_whole.size())
        return false;
    m_canvas->move(area.topLeft());
    return true;
}

QRectF ServerPicture::deviceArea(QRect box) const
{
    return { QPointF(box.topLeft()) * m_scale + m_origin, QSizeF(box.size()) * m_scale };
}

QRect ServerPicture::device(QRect box) const { return deviceArea(box).toAlignedRect(); }

// An image for `size` device pixels that a painter fills in the box's own
// pixels: at the device pixel ratio, shrunk as the box shows.
QImage ServerPicture::deviceImage(QSize size, QImage::Format format) const
{
    QImage image(size, format);
    image.setDevicePixelRatio(m_ratio);
    return image;
}

void ServerPicture::shrinkPainter(QPainter& painter) const
{
    if (m_shrink == 1)
        return;
    painter.scale(m_shrink, m_shrink);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

void ServerPicture::backgroundChanged()
{
    m_background.reset();
    for (const auto& [widget, picture] : m_children)
        childChanged(*widget);
}

void ServerPicture::childChanged(const QWidget& child)
{
    if (std::find(m_staleChildren.begin(), m_staleChildren.end(), &child) == m_staleChildren.end())
        m_staleChildren.push_back(&child);
}

void ServerPicture::paint(const std::vector<QRect>& boxes)
{
    for (const QWidget* stale : m_staleChildren) {
        const auto found = m_children.find(stale);
        if (found != m_children.end()) {
            m_canvas->release(found->second);
            m_children.erase(found);
        }
    }
    m_staleChildren.clear();

    m_areas.clear();
    for (const QRect& box : boxes) {
        const QRect area = device(box) & m_whole;
        if (!area.isEmpty())
            m_areas.push_back(area);
    }
    compose();
    m_canvas->present(m_areas);
}

// Layer over layer as the box paints itself, each whole within the changed
// areas: the background, the lines, the images, the children. Areas may
// overlap; their common pixels are only drawn twice alike.
void ServerPicture::compose()
{
    m_canvas->fill(m_areas, background(), QPoint());
    // Lines of one colour in a row go in one fill: the order between them
    // changes no pixel.
    const std::vector<const core::Line*>& lines = m_box.lines();
    m_parts.clear();
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        addLineParts(FilledRows(deviceLineArea(m_box.course(**line))));
        const QRgb colour = ToQt((*line)->BorderColor).rgb();
        if (std::next(line) == lines.end() || ToQt((*std::next(line))->BorderColor).rgb() != colour) {
            m_canvas->fill(m_parts, colour);
            m_parts.clear();
        }
    }
    for (const Image* shown : m_box.images()) {
        const QRect area = ShowCanvas::shownArea(*shown);
        layer(image(*shown), covered(deviceArea(area)), imagePlace(area));
    }
    for (const QWidget* widget : m_childWidgets) {
        if (widget->isVisibleTo(&m_box)) {
            const QRect at = covered(deviceArea(widget->geometry()));
            layer(child(*widget), at, QPoint(0, at.top()));
        }
    }
}

// Where a line's area lies in device pixels.
std::array<QPointF, 4> ServerPicture::deviceLineArea(QLine course) const
{
    std::array<QPointF, 4> area = ShowCanvas::lineArea(course, m_scale);
    for (QPointF& corner : area)
        corner = corner * m_scale + m_origin;
    return area;
}

// Area by area, each walking only the rows it spans.
void ServerPicture::addLineParts(const FilledRows& rows)
{
    for (const QRect& area : m_areas) {
        if (!area.intersects(rows.bounds()))
            continue;
        rows.forEachRun(area.top(), area.bottom(), [this, &area](int left, int right, int y) {
            const int from = std::max(left, area.left());
            const int to = std::min(right, area.right());
            if (from <= to)
                m_parts.emplace_back(from, y, to - from + 1, 1);
        });
    }
}

void ServerPicture::layer(ServerCanvas::Picture picture, QRect at, QPoint origin)
{
    m_parts.clear();
    for (const QRect& area : m_areas)
        addPart(at & area);
    m_canvas->fill(m_parts, picture, origin);
}

void ServerPicture::addPart(QRect part)
{
    if (!part.isEmpty())
        m_parts.push_back(part);
}

ServerCanvas::Picture ServerPicture::background()
{
    if (m_background)
        return *m_background;
    const qint64 key = m_box.picture().cacheKey();
    if (const auto found = m_backgrounds.find(key); found != m_backgrounds.end())
        return *(m_background = found->second);
    const ServerCanvas::Picture picture = paintPicture(
        m_whole.size(), m_origin, [&](QPainter& painter, QRect area) { m_box.paintBackground(painter, area); });
    return *(m_background = m_backgrounds.emplace(key, picture).first->second);
}

// The image's device size, which at a scale that is not whole lies between
// two whole counts: the pixels the image covers are the one or the other,
// as it stands.
QSizeF ServerPicture::imageSize(QRect area) const { return QSizeF(area.size()) * m_scale; }

// The picture holds the image centred on the larger count, so that each of
// its pixels is the image's wherever the image stands.
QPointF ServerPicture::imageInset(QRect area) const
{
    const QSizeF size = imageSize(area);
    return { (std::ceil(size.width()) - size.width()) / 2, (std::ceil(size.height()) - size.height()) / 2 };
}

// An image moves, and its picture is painted once: it is laid at the whole
// device pixel nearest to where it belongs, and so covers every pixel the
// image covers there, within half a device pixel of where a full repaint
// draws the image.
QPoint ServerPicture::imagePlace(QRect area) const
{
    const QPointF place = deviceArea(area).topLeft() - imageInset(area);
    return { qRound(place.x()), qRound(place.y()) };
}

ServerCanvas::Picture ServerPicture::image(const Image& image)
{
    const qint64 key = image.Picture.cacheKey();
    if (const auto found = m_images.find(key); found != m_images.end())
        return found->second;
    const QRect area = ShowCanvas::shownArea(image);
    const QSizeF size = imageSize(area);
    const ServerCanvas::Picture picture
        = paintPicture(QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))),
            imageInset(area) - QPointF(area.topLeft()) * m_scale,
            [&](QPainter& painter, QRect) { painter.drawPixmap(area, image.Picture, QRect(QPoint(), area.size())); });
    return m_images.emplace(key, picture).first->second;
}

// A child paints over what the box paints beneath it, so the box renders
// the rows of the child's area with the child in it. The rows are taken
// whole: Qt steps through a shrunk picture pixel by pixel from the left of
// what it fills, and a band that starts where the box does takes the same
// steps as a full repaint.
ServerCanvas::Picture ServerPicture::child(const QWidget& widget)
{
    if (const auto found = m_children.find(&widget); found != m_children.end())
        return found->second;
    const QRect at = covered(deviceArea(widget.geometry()));
    const ServerCanvas::Picture picture
        = paintPicture(QSize(m_whole.width(), at.height()), m_origin - QPointF(0, at.top()),
            [&](QPainter& painter, QRect area) { m_box.render(&painter, area.topLeft(), QRegion(area)); });
    return m_children.emplace(&widget, picture).first->second;
}

// A picture of `size` device pixels, painted in the box's own pixels with
// the box's top-left corner at `boxAt`, and sent a band of rows at a time,
// so that it never takes more of the program's memory than one band. `paint`
// is told the part of the box that a band shows, and must cover each of its
// pixels: nothing else clears them.
ServerCanvas::Picture ServerPicture::paintPicture(
    QSize size, QPointF boxAt, const std::function<void(QPainter&, QRect)>& paint) const
{
    const ServerCanvas::Picture picture = m_canvas->create(size);
    // Whole pixels of the box in each band, so that each starts on one.
    const int bandRows = std::max(1, BandBytes / (std::max(1, size.width()) * PixelBytes * m_ratio)) * m_ratio;
    QImage band = deviceImage(QSize(size.width(), std::min(bandRows, size.height())), QImage::Format_RGB32);
    for (int top = 0; top < size.height(); top += band.height()) {
        QPainter painter(&band);
        painter.translate((boxAt - QPointF(0, top)) / m_ratio);
        shrinkPainter(painter);
        paint(painter, painter.worldTransform().inverted().mapRect(QRectF(band.rect())).toAlignedRect() & m_box.rect());
        painter.end();
        m_canvas->write(picture, band, QPoint(0, top));
    }
    return picture;
}

}
