#pragma once

// A picture box: shows its picture at natural size inside an optional
// one-pixel border, draws its lines and then its images over it, and keeps
// the clicks that land on it from reaching the window beneath.

#include "core/Line.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QPainter;

namespace korimbo::qt {

class ServerPicture;

// An image control: a picture drawn on its container's surface, over the
// container's lines. Like a control of its own it takes the mouse moves that
// land on it, so they never reach the container's handler.
struct Image {
    QPixmap Picture;
    // In pixels of the container, border included; the picture is drawn at
    // natural size from its top-left corner.
    QRect Geometry;
};

class ShowCanvas final : public QWidget {
    Q_OBJECT
public:
    ShowCanvas(QWidget* parent, int borderPixels);
    ~ShowCanvas() override;

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

    // Lines and images drawn on this box's surface; the box owns neither.
    void addLine(const core::Line* line) { m_lines.push_back(line); }
    void addImage(Image* image) { m_images.push_back(image); }
    const std::vector<const core::Line*>& lines() const { return m_lines; }
    const std::vector<Image*>& images() const { return m_images; }

    // Moves an image; the box it leaves and the box it takes change.
    void moveImage(Image& image, QPoint topLeft);
    // The band a line's moving end sweeps between two heights changes.
    void updateLineBand(const core::Line& line, float fromY1, float toY1);
    // The box's window moved or changed its scale.
    void followWindow();
    // A child widget looks different; its box changes.
    void childChanged(const QWidget& child);
    // Paints every change since the last call at once, so that all the moves
    // of a tick cost one repaint.
    void paintChanges();

    // The picture with the border around it and the box's colour beside it,
    // within `box`.
    void paintBackground(QPainter& painter, QRect box) const;
    // Where a line runs in the box's pixels.
    QLine course(const core::Line& line) const;
    // The area a line's course covers, in the box's pixels, where the box
    // shows at `deviceScale` device pixels to its pixel.
    static std::array<QPointF, 4> lineArea(QLine course, qreal deviceScale);
    // Where an image's picture shows: from its top-left corner at natural
    // size, within its box.
    static QRect shownArea(const Image& image);

signals:
    // The pointer moved over the box itself; x in twips of its client area.
    void MouseMove(float xTwips);

private:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    void paintBox(QPainter& painter, QRect box) const;
    void paintLines(QPainter& painter, QRect box) const;
    void paintLine(QPainter& painter, QLine course, QColor colour) const;
    QPoint toWidget(float xTwips, float yTwips) const;
    bool overImage(QPoint at) const;

    int m_border;
    QPixmap m_picture;
    std::vector<const core::Line*> m_lines;
    std::vector<Image*> m_images;
    // The boxes changed since the last paintChanges(), kept whole, and their
    // union, which paintChanges() hands to Qt.
    std::vector<QRect> m_changedBoxes;
    QRegion m_changedArea;
    // While the box is on an X11 screen, the server draws its changes.
    std::unique_ptr<ServerPicture> m_server;
};

}
