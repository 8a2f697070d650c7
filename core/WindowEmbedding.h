#pragma once

// What the preview's embedding steps hand to HostWindows: a window's client
// area, the fields of a window they read and write, the style of a window
// that lives inside another and the ways of placing it. The numbers are
// Windows' own, which its calls take as they are.

#include <cstdint>

namespace korimbo::core {

// Edges in pixels. A client area starts at 0, 0, so its right and bottom
// are its width and height.
struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The fields of a window that GetWindowLongA and SetWindowLongA reach.
enum class WindowLong : std::int32_t {
    Style = -16,
    // The window that a top-level window belongs to.
    Parent = -8,
};

// The style bit of a window that lives inside another.
inline constexpr std::int32_t ChildWindowStyle = 0x40000000;

// How SetWindowPos places a window; the flags combine with |.
enum class Placement : std::uint32_t {
    KeepZOrder = 0x0004,
    NoActivate = 0x0010,
    Show = 0x0040,
};

constexpr Placement operator|(Placement a, Placement b)
{
    return static_cast<Placement>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// Whether `flags` hold every flag of `wanted`.
constexpr bool Holds(Placement flags, Placement wanted)
{
    const auto bits = static_cast<std::uint32_t>(wanted);
    return (static_cast<std::uint32_t>(flags) & bits) == bits;
}

}
