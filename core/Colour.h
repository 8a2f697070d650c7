#pragma once

// Colours are kept as 0x00BBGGRR values, red in the low byte, the way the
// system's colour values are written.

#include <cstdint>

namespace korimbo::core {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb FromBgr(unsigned bgr)
{
    return { static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
        static_cast<std::uint8_t>((bgr >> 16) & 0xFF) };
}

}
