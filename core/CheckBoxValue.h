#pragma once

// A check box's state as a number: 0 unchecked, 1 checked, 2 grayed. The
// user's clicks only toggle between checked and unchecked; grayed comes from
// code alone.

#include "core/RuntimeError.h"

#include <cstdint>

namespace korimbo::core {

inline constexpr std::int16_t Unchecked = 0;
inline constexpr std::int16_t Checked = 1;
inline constexpr std::int16_t Grayed = 2;

// The value a check box takes; throws Invalid property value for any other.
inline std::int16_t CheckBoxValue(std::int16_t value)
{
    if (value != Unchecked && value != Checked && value != Grayed)
        throw RuntimeError::InvalidPropertyValue();
    return value;
}

// What a click makes of a box: it clears a checked box and checks any other.
inline std::int16_t ClickedValue(std::int16_t value) { return value == Checked ? Unchecked : Checked; }

}
