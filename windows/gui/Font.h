#pragma once

// A font of the program's own, made for one resolution and deleted with the
// object.

#include <windows.h>

#include <string_view>

namespace korimbo::win32 {

class Font {
public:
    // `points` high (the characters' own height, not the line's), of normal
    // weight, at `dpi`. Throws RuntimeError (Out of memory) when the system
    // makes none.
    Font(const wchar_t* family, float points, UINT dpi, bool underline);
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;
    ~Font();

    HFONT handle() const { return m_font; }
    // The size of one line of `text` in this font.
    SIZE textSize(std::wstring_view text) const;

private:
    HFONT m_font = nullptr;
};

}
