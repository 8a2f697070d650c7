#include "windows/frmScreensaver/ShowCanvas.h"

#include "core/Twips.h"

#include <algorithm>

namespace korimbo::win32 {

namespace {

// The caption's face; the system puts its nearest in its place.
constexpr wchar_t CaptionFace[] = L"Arial";

COLORREF toColorRef(core::Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

bool intersect(RECT& out, const RECT& a, const RECT& b) { return ::IntersectRect(&out, &a, &b) != FALSE; }

// Whether a one-pixel line can touch a box: the box, one pixel larger all
// round, meets the line's bounding box and the line passes between its
// corners.
bool passesThrough(POINT from, POINT to, RECT box)
{
    ::InflateRect(&box, 1, 1);
    const RECT bounds { std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
        std::max(from.y, to.y) + 1 };
    RECT common;
    if (!intersect(common, bounds, box))
        return false;
    const auto side = [&](LONG x, LONG y) {
        const long long cross
            = static_cast<long long>(to.x - from.x) * (y - from.y) - static_cast<long long>(to.y - from.y) * (x - from.x);
        return (cross > 0) - (cross < 0);
    };
    const int corners[] { side(box.left, box.top), side(box.right, box.top), side(box.left, box.bottom),
        side(box.right, box.bottom) };
    return std::any_of(std::begin(corners), std::end(corners), [&](int s) { return s != corners[0]; })
        || corners[0] == 0;
}

HBITMAP screenBuffer(SIZE size, const std::uint32_t*& bits)
{
    void* pixels = nullptr;
    const HBITMAP bitmap = ScreenBitmap(size, pixels);
    bits = static_cast<const std::uint32_t*>(pixels);
    return bitmap;
}

}

ShowCanvas::ShowCanvas(SIZE size, int border, COLORREF borderColour)
    : m_size(size)
    , m_border(border)
    , m_borderColour(borderColour)
    , m_dc(::CreateCompatibleDC(nullptr))
    , m_buffer(screenBuffer(size, m_bits))
    , m_bufferBefore(::SelectObject(m_dc, m_buffer))
    , m_backgroundDc(::CreateCompatibleDC(nullptr))
    , m_satelliteDc(::CreateCompatibleDC(nullptr))
{
    ::SetBkMode(m_dc, TRANSPARENT);
}

ShowCanvas::~ShowCanvas()
{
    if (m_backgroundBefore)
        ::SelectObject(m_backgroundDc, m_backgroundBefore);
    if (m_satelliteBefore)
        ::SelectObject(m_satelliteDc, m_satelliteBefore);
    ::DeleteDC(m_backgroundDc);
    ::DeleteDC(m_satelliteDc);
    ::SelectObject(m_dc, m_bufferBefore);
    ::DeleteObject(m_buffer);
    ::DeleteDC(m_dc);
    if (m_captionFont)
        ::DeleteObject(m_captionFont);
}

void ShowCanvas::setBackground(const Picture& picture)
{
    const HGDIOBJ before = ::SelectObject(m_backgroundDc, picture.bitmap());
    if (!m_backgroundBefore)
        m_backgroundBefore = before;
    m_backgroundSize = picture.size();
}

void ShowCanvas::setSatellite(const Picture& picture, POINT topLeft)
{
    const HGDIOBJ before = ::SelectObject(m_satelliteDc, picture.bitmap());
    if (!m_satelliteBefore)
        m_satelliteBefore = before;
    m_satelliteArea = { topLeft.x, topLeft.y, topLeft.x + picture.size().cx, topLeft.y + picture.size().cy };
}

void ShowCanvas::setCaption(std::wstring text) { m_caption = std::move(text); }

void ShowCanvas::setCaptionColour(core::Rgb colour) { m_captionColour = toColorRef(colour); }

void ShowCanvas::placeCaption(RECT area, int pixelHeight)
{
    m_captionArea = area;
    if (m_captionFont)
        ::DeleteObject(m_captionFont);
    m_captionFont = ::CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, CaptionFace);
}

POINT ShowCanvas::toBox(float xTwips, float yTwips) const
{
    return { core::Twips::ToPixels(xTwips) + m_border, core::Twips::ToPixels(yTwips) + m_border };
}

void ShowCanvas::draw(RECT box)
{
    const RECT all = whole();
    if (!intersect(box, box, all))
        return;
    ::SaveDC(m_dc);
    ::IntersectClipRect(m_dc, box.left, box.top, box.right, box.bottom);
    RECT shown;
    const bool satelliteHidesBox = intersect(shown, m_satelliteArea, box) && ::EqualRect(&shown, &box);
    if (!satelliteHidesBox) {
        drawBackground(box);
        drawLines(box);
    }
    if (intersect(shown, m_satelliteArea, box))
        ::BitBlt(m_dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, m_satelliteDc,
            shown.left - m_satelliteArea.left, shown.top - m_satelliteArea.top, SRCCOPY);
    if (intersect(shown, m_captionArea, box)) {
        const HGDIOBJ fontBefore = ::SelectObject(m_dc, m_captionFont);
        ::SetTextColor(m_dc, m_captionColour);
        RECT area = m_captionArea;
        ::DrawTextW(m_dc, m_caption.c_str(), static_cast<int>(m_caption.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        ::SelectObject(m_dc, fontBefore);
    }
    ::RestoreDC(m_dc, -1);
}

void ShowCanvas::drawBackground(RECT box)
{
    const RECT inside { m_border, m_border, m_size.cx - m_border, m_size.cy - m_border };
    const RECT pictureArea { inside.left, inside.top, std::min(inside.right, inside.left + m_backgroundSize.cx),
        std::min(inside.bottom, inside.top + m_backgroundSize.cy) };
    RECT part;
    if (intersect(part, inside, box)) {
        RECT pictured;
        if (!(intersect(pictured, pictureArea, part) && ::EqualRect(&pictured, &part)))
            ::FillRect(m_dc, &part, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    if (intersect(part, pictureArea, box))
        ::BitBlt(m_dc, part.left, part.top, part.right - part.left, part.bottom - part.top, m_backgroundDc,
            part.left - inside.left, part.top - inside.top, SRCCOPY);
    if (m_border > 0) {
        const HBRUSH borderBrush = ::CreateSolidBrush(m_borderColour);
        const RECT sides[] { { 0, 0, m_size.cx, inside.top }, { 0, inside.bottom, m_size.cx, m_size.cy },
            { 0, inside.top, inside.left, inside.bottom }, { inside.right, inside.top, m_size.cx, inside.bottom } };
        for (const RECT& side : sides)
            if (intersect(part, side, box))
                ::FillRect(m_dc, &part, borderBrush);
        ::DeleteObject(borderBrush);
    }
}

// A line is drawn with its end pixels, which GDI leaves out of the last.
void ShowCanvas::drawLines(RECT box)
{
    for (const core::Line* line : m_lines) {
        const POINT from = toBox(line->X1, line->Y1);
        const POINT to = toBox(line->X2, line->Y2);
        if (!passesThrough(from, to, box))
            continue;
        const COLORREF colour = toColorRef(line->BorderColor);
        const HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
        const HGDIOBJ penBefore = ::SelectObject(m_dc, pen);
        ::MoveToEx(m_dc, from.x, from.y, nullptr);
        ::LineTo(m_dc, to.x, to.y);
        ::SetPixelV(m_dc, to.x, to.y, colour);
        ::SelectObject(m_dc, penBefore);
        ::DeleteObject(pen);
    }
}

void ShowCanvas::copyTo(HDC target, POINT origin, RECT box) const
{
    const RECT all = whole();
    if (!intersect(box, box, all))
        return;
    ::BitBlt(target, origin.x + box.left, origin.y + box.top, box.right - box.left, box.bottom - box.top, m_dc,
        box.left, box.top, SRCCOPY);
}

std::vector<std::uint32_t> ShowCanvas::pixels() const
{
    ::GdiFlush();
    return { m_bits, m_bits + static_cast<std::size_t>(m_size.cx) * static_cast<std::size_t>(m_size.cy) };
}

}
