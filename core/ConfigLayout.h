#pragma once

// The settings dialog's layout, in twips relative to each control's
// container, with its keyboard order, its colours and its fonts.

#include "core/Colour.h"
#include "core/Twips.h"

#include <algorithm>
#include <array>
#include <string_view>


namespace korimbo::core::ConfigLayout {

struct Box {
    float left, top, width, height;

    core::Rect pixels() const { return Twips::ToPixels(left, top, width, height); }
};

inline constexpr float ClientWidth = 4200;
inline constexpr float ClientHeight = 5655;
inline core::Size ClientPixels() { return { Twips::ToPixels(ClientWidth), Twips::ToPixels(ClientHeight) }; }

// In the window.
inline constexpr Box Picture1 { 30, 90, 4095, 2265 };
inline constexpr Box Frame1 { 45, 2385, 4095, 615 };
inline constexpr Box Frame2 { 45, 3045, 4095, 2130 };
inline constexpr Box btnCancel { 1815, 5220, 1140, 390 };
inline constexpr Box btnOK { 3000, 5220, 1140, 390 };
// In Frame1.
inline constexpr Box chkPlaySound { 135, 255, 1605, 210 };
// In Frame2.
inline constexpr Box Label1 { 135, 240, 3585, 690 };
inline constexpr Box Label3 { 135, 975, 585, 195 };
inline constexpr Box Label2 { 780, 975, 2220, 195 };
inline constexpr Box Label5 { 135, 1575, 3630, 420 };

// The controls that take the focus, by name, in the order Tab moves it from
// one to the next; Shift+Tab goes back, and both wrap around. Frames and
// labels take none.
inline constexpr std::array<std::string_view, 4> TabOrder { "btnOK", "Picture1", "btnCancel", "chkPlaySound" };

// The logo's sunken 3-D border, on each side.
inline constexpr int PictureBorderPixels = 2;

// Colours, 0x00BBGGRR.
inline constexpr unsigned FrameCaptionColour = 0x00000040;
inline constexpr unsigned LinkColour = 0x00FF0000;

// The font the layout's twips were measured with, the system's dialog font
// of old: its 13-pixel lines fit the labels' boxes, which Windows' message
// font of today (Segoe UI 9 pt, 16-pixel lines) would overflow. Where the
// desktop gives dialogs a font of its own, the dialog keeps that one.
inline constexpr const char* DialogFontFamily = "MS Sans Serif";
inline constexpr float DialogFontPoints = 8;
// The link's, underlined.
inline constexpr const char* LinkFontFamily = DialogFontFamily;
inline constexpr float LinkFontPoints = 8.25f;

// Keeps the link clear of "Internet:" when the dialog font is wider than
// the one the layout was measured with.
inline constexpr int LinkGapPixels = 4;

// The link's left edge in Frame2, in pixels at `dpi`: where the layout puts
// it, or the gap after "Internet:" (its left edge and width in the same
// pixels) where that is further right.
inline int LinkLeft(int captionLeft, int captionWidth, int dpi)
{
    return std::max(
        Twips::ToPixels(Label2.left, dpi), captionLeft + captionWidth + Twips::ScaledPixels(LinkGapPixels, dpi));
}

}
