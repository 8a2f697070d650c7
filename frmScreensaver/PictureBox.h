#pragma once

// A picture box: shows its picture at natural size inside an optional
// one-pixel border, draws its lines over it, and keeps the clicks that land
// on it from reaching the window beneath.

#include "frmScreensaver/Line.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <vector>

class PictureBox final : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, int borderPixels);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }
    int border() const { return m_border; }

    // Lines drawn on this box's surface; the box does not own them.
    void addLine(const Line* line) { m_lines.push_back(line); }

    // Redraws the band a line's moving end sweeps between two heights.
    void updateLineBand(const Line& line, float fromY1, float toY1);

signals:
    // The pointer moved over the box itself; x in twips of its client area.
    void MouseMove(float xTwips);

private:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QPoint toWidget(float xTwips, float yTwips) const;
    static QRegion lineRegion(QPoint from, QPoint to);

    int m_border;
    QPixmap m_picture;
    std::vector<const Line*> m_lines;
};
