#pragma once

// The pixel tests' helpers: a window painted afresh, and how far two
// pictures differ.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string>

namespace korimbo {

// How far apart two pictures are: the pixels that differ and their bounds.
inline std::string differences(const QImage& seen, const QImage& expected)
{
    if (seen.size() != expected.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(seen.width())
            .arg(seen.height())
            .arg(expected.width())
            .arg(expected.height())
            .toStdString();
    int count = 0;
    QRect bounds;
    for (int y = 0; y < seen.height(); ++y) {
        const auto* seenRow = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
        const auto* expectedRow = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < seen.width(); ++x) {
            if (seenRow[x] != expectedRow[x]) {
                ++count;
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return QStringLiteral("%1 pixels differ within %2x%3 at (%4, %5)")
        .arg(count)
        .arg(bounds.width())
        .arg(bounds.height())
        .arg(bounds.x())
        .arg(bounds.y())
        .toStdString();
}

// The colour a repaint is painted over: one the show never uses, so that a
// pixel no widget paints differs from the screen.
inline constexpr QColor Unpainted(255, 0, 255);

// The window painted whole, in device pixels.
inline QImage paintedAfresh(QWidget& window)
{
    QPixmap canvas((QSizeF(window.size()) * window.devicePixelRatio()).toSize());
    canvas.setDevicePixelRatio(window.devicePixelRatio());
    canvas.fill(Unpainted);
    window.render(&canvas);
    return canvas.toImage().convertToFormat(QImage::Format_RGB32);
}

}
