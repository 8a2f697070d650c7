#pragma once

// The usual conversion of numeric text to a whole number: blanks around, an
// optional sign, decimal digits with an optional fraction and an optional
// exponent (E or D, an optional sign, decimal digits: "15e-1" is 1.5), the
// exact decimal value rounded half to even; or an &H (hex) or &O (octal)
// literal. Anything else throws Type mismatch; a number outside the width
// throws Overflow, however large its exponent.

#include <cstdint>
#include <string_view>

namespace korimbo::core {

std::int16_t CInt(std::string_view text);
std::int32_t CLng(std::string_view text);

}
