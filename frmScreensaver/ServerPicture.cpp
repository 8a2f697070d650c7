#include "frmScreensaver/ServerPicture.h"

#include "frmScreensaver/PictureBox.h"
#include "qt/CoreTypes.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Room around a line's course for the pixels its ends and its thickness
// light.
constexpr int LineSlack = 2;
// A background is painted and sent this many rows at a time, so that it
// never takes a whole picture's memory in the program.
constexpr int BackgroundBandRows = 32;

// An image of `size` pixels of the box at its scale.
QImage deviceImage(QSize size, int scale, QImage::Format format)
{
    QImage image(size * scale, format);
    image.setDevicePixelRatio(scale);
    return image;
}

}

std::unique_ptr<ServerPicture> ServerPicture::Over(PictureBox& box)
{
    const QWidget* window = box.window();
    const qreal ratio = box.devicePixelRatio();
    const auto& images = box.images();
    if (window->testAttribute(Qt::WA_DontShowOnScreen) || window->graphicsProxyWidget() || ratio != std::floor(ratio)
        || std::any_of(images.begin(), images.end(), [](const Image* image) { return image->Picture.hasAlphaChannel(); }))
        return nullptr;
    const int scale = static_cast<int>(ratio);
    QWidget* native = box.nativeParentWidget();
    auto canvas = platform::ServerCanvas::Create(native->winId(), box.mapTo(native, QPoint()) * scale, box.size() * scale);
    if (!canvas)
        return nullptr;
    auto picture = std::make_unique<ServerPicture>(box, std::move(canvas), scale);
    picture->paint({ box.rect() });
    return picture;
}

ServerPicture::ServerPicture(PictureBox& box, std::unique_ptr<platform::ServerCanvas> canvas, int scale)
    : m_box(box)
    , m_canvas(std::move(canvas))
    , m_scale(scale)
    , m_childWidgets(box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
{
}

void ServerPicture::follow() { m_canvas->move(m_box.mapTo(m_box.nativeParentWidget(), QPoint()) * m_scale); }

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

    const QRect whole(QPoint(), m_box.size() * m_scale);
    m_areas.clear();
    for (const QRect& box : boxes) {
        const QRect area = device(box) & whole;
        if (!area.isEmpty())
            m_areas.push_back(area);
    }
    compose();
    m_canvas->present(m_areas);
}

QRect ServerPicture::device(QRect box) const { return { box.topLeft() * m_scale, box.size() * m_scale }; }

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
        layer(image(*shown), device(PictureBox::shownArea(*shown)));
    for (const QWidget* widget : m_childWidgets) {
        if (widget->isVisibleTo(&m_box))
            layer(child(*widget), device(widget->geometry()));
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
    const platform::ServerCanvas::Picture picture = m_canvas->create(m_box.size() * m_scale);
    QImage band = deviceImage(QSize(m_box.width(), BackgroundBandRows), m_scale, QImage::Format_RGB32);
    for (int top = 0; top < m_box.height(); top += BackgroundBandRows) {
        QPainter painter(&band);
        painter.translate(0, -top);
        m_box.paintBackground(painter, QRect(0, top, m_box.width(), BackgroundBandRows) & m_box.rect());
        painter.end();
        m_canvas->write(picture, band, QPoint(0, top * m_scale));
    }
    return *(m_background = m_backgrounds.emplace(key, picture).first->second);
}

platform::ServerCanvas::Picture ServerPicture::image(const Image& image)
{
    const qint64 key = image.Picture.cacheKey();
    if (const auto found = m_images.find(key); found != m_images.end())
        return found->second;
    const QRect shown(QPoint(), PictureBox::shownArea(image).size());
    QImage picture = deviceImage(shown.size(), m_scale, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        painter.drawPixmap(shown, image.Picture, shown);
    }
    return m_images.emplace(key, m_canvas->upload(picture)).first->second;
}

// A child paints over what the box paints beneath it, so the box renders
// the child's area with the child in it.
platform::ServerCanvas::Picture ServerPicture::child(const QWidget& widget)
{
    if (const auto found = m_children.find(&widget); found != m_children.end())
        return found->second;
    QImage picture = deviceImage(widget.size(), m_scale, QImage::Format_RGB32);
    m_box.render(&picture, QPoint(), QRegion(widget.geometry()));
    return m_children.emplace(&widget, m_canvas->upload(picture)).first->second;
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
    QImage mask = deviceImage(bounds.size(), m_scale, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.translate(-bounds.topLeft());
        m_box.paintLine(painter, course, Qt::black);
    }
    const QPoint origin = bounds.topLeft() * m_scale;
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
