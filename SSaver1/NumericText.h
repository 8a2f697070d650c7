#pragma once

// The usual conversion of numeric text to a whole number: blanks around, an
// optional sign, decimal digits with an optional fraction rounded half to
// even, or an &H (hex) or &O (octal) literal. Anything else throws Type
// mismatch; a number outside the width throws Overflow.

#include <QString>

#include <cstdint>

namespace SSaver1 {

std::int16_t CInt(const QString& text);
std::int32_t CLng(const QString& text);

}
