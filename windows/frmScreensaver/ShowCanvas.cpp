/*
 * Keeps the show's picture box in an off-screen bitmap: draw resizes the memory if needed, picks
 * the pictures and font at the scene's scale, then lets the scene compose the given boxes through
 * DrawPicture, Fill and DrawCaption. Boxes come in window pixels, and local shifts them by the
 * picture box's top-left into memory pixels. copyTo and pixels then read the result back.
 */
#include "windows/frmScreensaver/ShowCanvas.h"

#include "core/RuntimeError.h"
#include "windows/platform/Utf16.h"

namespace korimbo::win32 {

namespace {

COLORREF toColorRef(core::Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

}

ShowCanvas::ShowCanvas()
    : m_dc(::CreateCompatibleDC(nullptr))
    , m_pictureDc(::CreateCompatibleDC(nullptr))
{
    ::SetBkMode(m_dc, TRANSPARENT);
}

ShowCanvas::~ShowCanvas()
{
    if (m_pictureBefore)
        ::SelectObject(m_pictureDc, m_pictureBefore);
    ::DeleteDC(m_pictureDc);
    if (m_buffer) {
        ::SelectObject(m_dc, m_bufferBefore);
        ::DeleteObject(m_buffer);
    }
    ::DeleteDC(m_dc);
    if (m_font)
        ::DeleteObject(m_font);
}

void ShowCanvas::draw(const core::ShowScene& scene, std::span<const core::Rect> boxes)
{
    // fit compares the new size with m_area, so it must run before m_area takes the scene's box.
    fit(scene.Box().size());
    m_area = scene.Box();
    m_background = &m_pictures.background(scene.Background(), scene.PictureSize(core::ScenePicture::Background));
    m_satellite = &m_pictures.satellite(scene.PictureSize(core::ScenePicture::Satellite));
    useFont(scene.Font());
    scene.Compose(boxes, *this);
}

void ShowCanvas::fit(core::Size size)
{
    // At the same size the bitmap stays, with what it last held in the boxes not redrawn.
    if (m_buffer && m_area.size() == size)
        return;
    void* bits = nullptr;
    const HBITMAP buffer = ScreenBitmap({ size.width, size.height }, bits);
    const HGDIOBJ before = ::SelectObject(m_dc, buffer);
    // Only the first buffer displaced the context's own bitmap, which is kept for the destructor;
    // a later one replaces the previous buffer, deleted once it is out.
    if (m_buffer)
        ::DeleteObject(m_buffer);
    else
        m_bufferBefore = before;
    m_buffer = buffer;
    m_bits = static_cast<const std::uint32_t*>(bits);
}

// The font's first family; the system puts its nearest in its place.
void ShowCanvas::useFont(const core::CaptionFont& font)
{
    if (m_font && font.pixelHeight == m_fontHeight)
        return;
    const HFONT made = ::CreateFontW(-font.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS,
        ToUtf16(font.families.front()).c_str());
    if (!made)
        throw core::RuntimeError::OutOfMemory();
    // The old font is deleted only once the new one exists, so a throw keeps the previous font.
    if (m_font)
        ::DeleteObject(m_font);
    m_font = made;
    m_fontHeight = font.pixelHeight;
}

RECT ShowCanvas::local(const core::Rect& box) const
{
    // A picture box at (100, 50) maps a box at (130, 60), 20 by 10, to (30, 10, 50, 20).
    const int left = box.left - m_area.left;
    const int top = box.top - m_area.top;
    return { left, top, left + box.width, top + box.height };
}

void ShowCanvas::DrawPicture(core::ScenePicture picture, std::span<const core::Rect> parts, core::Point at)
{
    const Picture& source = picture == core::ScenePicture::Background ? *m_background : *m_satellite;
    const HGDIOBJ before = ::SelectObject(m_pictureDc, source.bitmap());
    if (!m_pictureBefore)
        m_pictureBefore = before;
    // Each part copies from where it falls in the picture placed at `at`: part (130, 60) with at
    // (100, 50) reads picture pixel (30, 10).
    for (const core::Rect& part : parts) {
        const RECT target = local(part);
        ::BitBlt(m_dc, target.left, target.top, part.width, part.height, m_pictureDc, part.left - at.x,
            part.top - at.y, SRCCOPY);
    }
}

void ShowCanvas::Fill(core::Rgb colour, std::span<const core::Rect> parts)
{
    ::SetDCBrushColor(m_dc, toColorRef(colour));
    const auto brush = static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
    for (const core::Rect& part : parts) {
        const RECT target = local(part);
        ::FillRect(m_dc, &target, brush);
    }
}

// One DrawTextW under a clip of all the parts together, so that a pixel
// that two parts share takes the antialiased text once.
void ShowCanvas::DrawCaption(std::string_view text, core::Rgb colour, core::Rect area, std::span<const core::Rect> parts)
{
    const HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    for (const core::Rect& part : parts) {
        const RECT target = local(part);
        const HRGN piece = ::CreateRectRgnIndirect(&target);
        ::CombineRgn(clip, clip, piece, RGN_OR);
        ::DeleteObject(piece);
    }
    ::SelectClipRgn(m_dc, clip);
    ::DeleteObject(clip);
    const HGDIOBJ fontBefore = ::SelectObject(m_dc, m_font);
    ::SetTextColor(m_dc, toColorRef(colour));
    const std::wstring wide = ToUtf16(text);
    // DT_NOCLIP lets the region alone clip the text centred in area.
    RECT box = local(area);
    ::DrawTextW(m_dc, wide.c_str(), static_cast<int>(wide.size()), &box,
        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    ::SelectObject(m_dc, fontBefore);
    ::SelectClipRgn(m_dc, nullptr);
}

void ShowCanvas::copyTo(HDC target, core::Rect box) const
{
    // Nothing is copied when box misses the picture box or nothing has been drawn yet.
    const core::Rect shown = core::Intersection(box, m_area);
    if (shown.empty() || !m_buffer)
        return;
    const RECT source = local(shown);
    ::BitBlt(target, shown.left, shown.top, shown.width, shown.height, m_dc, source.left, source.top, SRCCOPY);
}

std::vector<std::uint32_t> ShowCanvas::pixels() const
{
    ::GdiFlush();
    // Width times height is taken in size_t, so large boxes do not overflow int.
    return { m_bits, m_bits + static_cast<std::size_t>(m_area.width) * static_cast<std::size_t>(m_area.height) };
}

}
