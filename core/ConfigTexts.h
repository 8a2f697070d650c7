#pragma once

// The settings dialog's texts, UTF-8.

#include <string_view>

namespace korimbo::core::ConfigTexts {

inline constexpr std::string_view Caption = " Korimbo Screensaver - Options";
inline constexpr std::string_view Options = "Options";
inline constexpr std::string_view PlayMusic = "Play music";
inline constexpr std::string_view CopyrightNotice = "Copyright notice";
inline constexpr std::string_view Credits
    = "Korimbo Screensaver 1.0. Pictures, music and program by the Korimbo team; share it freely, unchanged.";
inline constexpr std::string_view Internet = "Internet:";
inline constexpr std::string_view ShownAddress = "www.korimbo.example.org";
// What the link opens; the label shows a shorter form of the same page.
inline constexpr std::string_view WebAddress = "https://korimbo.example.org/";
inline constexpr std::string_view TrademarkNotice = "Korimbo and Tavik are trademarks of the Korimbo team.";
inline constexpr std::string_view OK = "OK";
inline constexpr std::string_view Cancel = "Cancel";

}
