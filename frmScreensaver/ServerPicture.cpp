#include "frmScreensaver/ServerPicture.h"

#include "frmScreensaver/PictureBox.h"
#include "qt/CoreTypes.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// Room around a line's course for the pixels its ends and its thickness
// light.
constexpr int LineSlack = 2;
// A background is painted and sent this many rows at a time, so that it
// never takes a whole picture's memory in the program.
constexpr int BackgroundBandRows = 32;

// Where the box shows: inside which native window, from which device pixel,
// at which whole device pixel ratio and shrunk by how much.
struct Placement {
    QWidget* native;
    QPoint topLeft;
    int ratio;
    qreal shrink;
};

// The box in its own window, or scaled down through the one view of a
// graphics scene, as in a host's small pane.
std::optional<Placement> placementOf(const PictureBox& box)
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
        return Placement { native, (inNative * ratio).toPoint(), wholeRatio, scaling.m11() };
    }
    if (window->testAttribute(Qt::WA_DontShowOnScreen))
        return std::nullopt;
    QWidget* native = box.nativeParentWidget();
    return Placement { native, box.mapTo(native, QPoint()) * wholeRatio, wholeRatio, 1 };
}

}

std::unique_ptr<ServerPicture> ServerPicture::Over(PictureBox& box)
{
    const auto& images = box.images();
    if (std::any_of(images.begin(), images.end(), [](const Image* image) { return image->Picture.hasAlphaChannel(); }))
        return nullptr;
    const std::optional<Placement> place = placementOf(box);
    if (!place)
        return nullptr;
    const QSize size = pictureSize(box.size(), place->ratio * place->shrink);
    auto canvas = platform::ServerCanvas::Create(place->native->winId(), place->topLeft, size);
    if (!canvas)
        return nullptr;
    auto picture = std::make_unique<ServerPicture>(box, std::move(canvas), place->ratio, place->shrink);
    picture->paint({ box.rect() });
    return picture;
}

ServerPicture::ServerPicture(PictureBox& box, std::unique_ptr<platform::ServerCanvas> canvas, int ratio, qreal shrink)
    : m_box(box)
    , m_canvas(std::move(canvas))
    , m_ratio(ratio)
    , m_shrink(shrink)
    , m_scale(ratio * shrink)
    , m_childWidgets(box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
{
}

bool ServerPicture::follow()
{
    const std::optional<Placement> place = placementOf(m_box);
    if (!place || place->ratio != m_ratio || place->shrink != m_shrink)
        return false;
    m_canvas->move(place->topLeft);
    return true;
}

QSize ServerPicture::pictureSize(QSize size, qreal scale)
{
    return { static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale)) };
}

QRect ServerPicture::device(QRect box) const
{
    if (m_shrink == 1)
        return { box.topLeft() * m_ratio, box.size() * m_ratio };
    return QRectF(QPointF(box.topLeft()) * m_scale, QSizeF(box.size()) * m_scale).toAlignedRect();
}

QPoint ServerPicture::devicePoint(QPoint point) const
{
    return { static_cast<int>(std::floor(point.x() * m_scale)), static_cast<int>(std::floor(point.y() * m_scale)) };
}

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

    const QRect whole(QPoint(), pictureSize(m_box.size(), m_scale));
    m_areas.clear();
    for (const QRect& box : boxes) {
        const QRect area = device(box) & whole;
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
    for (const core::Line* line : m_box.lines()) {
        const std::vector<Run>& pixels = linePixels(m_box.course(*line));
        m_parts.clear();
        for (const QRect& area : m_areas) {
            const auto firstRow = std::lower_bound(
                pixels.begin(), pixels.end(), area.top(), [](const Run& run, int top) { return run.y < top; });
            for (auto run = firstRow; run != pixels.end() && run->y <= area.bottom(); ++run) {
                const QRect part = QRect(run->x, run->y, run->width, 1) & area;
                if (!part.isEmpty())
                    m_parts.push_back(part);
            }
        }
        m_canvas->fill(m_parts, ToQt(line->BorderColor).rgb());
    }
    for (const Image* shown : m_box.images())
        layer(image(*shown), layerArea(PictureBox::shownArea(*shown)));
    for (const QWidget* widget : m_childWidgets) {
        if (widget->isVisibleTo(&m_box))
            layer(child(*widget), layerArea(widget->geometry()));
    }
}

void ServerPicture::layer(platform::ServerCanvas::Picture picture, QRect at)
{
    m_parts.clear();
    for (const QRect& area : m_areas) {
        const QRect part = at & area;
        if (!part.isEmpty())
            m_parts.push_back(part);
    }
    m_canvas->fill(m_parts, picture, at.topLeft());
}

platform::ServerCanvas::Picture ServerPicture::background()
{
    if (m_background)
        return *m_background;
    const qint64 key = m_box.picture().cacheKey();
    if (const auto found = m_backgrounds.find(key); found != m_backgrounds.end())
        return *(m_background = found->second);
    const QSize size = pictureSize(m_box.size(), m_scale);
    const platform::ServerCanvas::Picture picture = m_canvas->create(size);
    const int bandRows = BackgroundBandRows * m_ratio;
    QImage band = deviceImage(QSize(size.width(), bandRows), QImage::Format_RGB32);
    for (int top = 0; top < size.height(); top += bandRows) {
        QPainter painter(&band);
        painter.translate(0, -qreal(top) / m_ratio);
        shrinkPainter(painter);
        const int firstRow = static_cast<int>(std::floor(top / m_scale));
        const int lastRow = static_cast<int>(std::ceil((top + bandRows) / m_scale));
        m_box.paintBackground(painter, QRect(0, firstRow, m_box.width(), lastRow - firstRow + 1) & m_box.rect());
        painter.end();
        m_canvas->write(picture, band, QPoint(0, top));
    }
    return *(m_background = m_backgrounds.emplace(key, picture).first->second);
}

platform::ServerCanvas::Picture ServerPicture::image(const Image& image)
{
    const qint64 key = image.Picture.cacheKey();
    if (const auto found = m_images.find(key); found != m_images.end())
        return found->second;
    const QRect area = PictureBox::shownArea(image);
    const QImage picture = layerImage(layerArea(area), [&](QPainter& painter) {
        painter.drawPixmap(area, image.Picture, QRect(QPoint(), area.size()));
    });
    return m_images.emplace(key, m_canvas->upload(picture)).first->second;
}

// A child paints over what the box paints beneath it, so the box renders
// the child's area with the child in it.
platform::ServerCanvas::Picture ServerPicture::child(const QWidget& widget)
{
    if (const auto found = m_children.find(&widget); found != m_children.end())
        return found->second;
    const QImage picture = layerImage(layerArea(widget.geometry()),
        [&](QPainter& painter) { m_box.render(&painter, widget.pos(), QRegion(widget.geometry())); });
    return m_children.emplace(&widget, m_canvas->upload(picture)).first->second;
}

QRect ServerPicture::layerArea(QRect area) const
{
    return { devicePoint(area.topLeft()), pictureSize(area.size(), m_scale) };
}

// A layer painted where it lies in the box. Shrunk, its edges cover parts
// of device pixels that it leaves unpainted, so the box's background goes
// beneath it first.
QImage ServerPicture::layerImage(QRect at, const std::function<void(QPainter&)>& paint) const
{
    QImage picture = deviceImage(at.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.translate(-QPointF(at.topLeft()) / m_ratio);
    shrinkPainter(painter);
    if (m_shrink != 1)
        m_box.paintBackground(painter, painter.worldTransform().inverted().mapRect(QRectF(picture.rect())).toAlignedRect());
    paint(painter);
    return picture;
}

// The pixels Qt lights for the line, taken from the line painted alone, so
// that they are the ones the box paints. Each is a run along one row.
const std::vector<ServerPicture::Run>& ServerPicture::linePixels(QLine course)
{
    const Course key { course.x1(), course.y1(), course.x2(), course.y2() };
    if (const auto found = m_linePixels.find(key); found != m_linePixels.end())
        return found->second;
    const QRect bounds
        = QRect(course.p1(), course.p2()).normalized().adjusted(-LineSlack, -LineSlack, LineSlack, LineSlack);
    const QRect deviceBounds = device(bounds);
    QImage mask = deviceImage(deviceBounds.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.translate(-QPointF(deviceBounds.topLeft()) / m_ratio);
        shrinkPainter(painter);
        m_box.paintLine(painter, course, Qt::black);
    }
    const QPoint origin = deviceBounds.topLeft();
    std::vector<Run> runs;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < mask.width();) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && row[x])
                ++x;
            runs.push_back({ static_cast<std::int16_t>(origin.x() + start), static_cast<std::int16_t>(origin.y() + y),
                static_cast<std::int16_t>(x - start) });
        }
    }
    return m_linePixels.emplace(key, std::move(runs)).first->second;
}
