/*
 * Pairs of inline converters that copy core values into Qt's and back, member for member; colour
 * goes only toward Qt.
 */
#pragma once

// The logic's plain values as Qt's, and back: text is UTF-8 there.

#include "core/Colour.h"
#include "core/Geometry.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>
#include <string_view>

namespace korimbo::qt {

// The size is passed, so the view needs no terminating NUL and keeps any NUL inside it.
inline QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQt(const QString& text) { return text.toStdString(); }

// A QColor built from three channels is fully opaque.
inline QColor ToQt(core::Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

inline QSize ToQt(core::Size size) { return { size.width, size.height }; }
inline core::Size FromQt(QSize size) { return { size.width(), size.height() }; }

inline QPoint ToQt(core::Point point) { return { point.x, point.y }; }
inline core::Point FromQt(QPoint point) { return { point.x(), point.y() }; }
inline QRect ToQt(core::Rect rect) { return { rect.left, rect.top, rect.width, rect.height }; }
inline core::Rect FromQt(QRect rect) { return { rect.x(), rect.y(), rect.width(), rect.height() }; }

}
