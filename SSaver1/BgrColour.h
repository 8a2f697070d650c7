#pragma once

// Colours are designed as 0x00BBGGRR values, red in the low byte.

#include <QColor>

inline QColor FromBgr(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
