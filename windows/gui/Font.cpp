/*
 * Builds a GDI font from a family, a size in points and a resolution, owns its handle alone, and
 * measures text with it on the screen's device context.
 */
#include "windows/gui/Font.h"

#include "core/RuntimeError.h"
#include "core/Twips.h"
#include "windows/gui/Dpi.h"

#include <utility>

namespace korimbo::win32 {

Font::Font(const wchar_t* family, float points, UINT dpi, bool underline)
{
    LOGFONTW description {};
    // The height is negative so that the system matches the characters' height rather than the
    // cell's. Points become twips, then pixels at `dpi`.
    description.lfHeight = -TwipsToPixels(points * core::Twips::PerPoint, dpi);
    description.lfWeight = FW_NORMAL;
    description.lfUnderline = underline ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    ::lstrcpynW(description.lfFaceName, family, LF_FACESIZE);
    m_font = ::CreateFontIndirectW(&description);
    if (!m_font)
        throw core::RuntimeError::OutOfMemory();
}

Font::Font(Font&& other) noexcept
    : m_font(std::exchange(other.m_font, nullptr))
{
}

Font& Font::operator=(Font&& other) noexcept
{
    // Swapping hands this object's old font to `other`, whose destructor deletes it.
    std::swap(m_font, other.m_font);
    return *this;
}

Font::~Font()
{
    if (m_font)
        ::DeleteObject(m_font);
}

SIZE Font::textSize(std::wstring_view text) const
{
    const HDC screen = ::GetDC(nullptr);
    // The font is selected only for the measurement, and the previous one is put back before the
    // context is released.
    const HGDIOBJ before = ::SelectObject(screen, m_font);
    SIZE size {};
    ::GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    ::SelectObject(screen, before);
    ::ReleaseDC(nullptr, screen);
    return size;
}

}
