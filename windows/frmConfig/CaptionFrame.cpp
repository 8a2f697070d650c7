/*
 * A group-box-style frame. paint fills the frame with the face colour, draws an etched border
 * whose top lies half a caption height down, then clears a strip over that line and centres the
 * caption in it, in the caption's own colour. Spacing is scaled from 96 dpi to the resolution that
 * setFont last gave. The frame's own WM_COMMAND messages are passed to its parent, whose answer is
 * returned.
 */
#include "windows/frmConfig/CaptionFrame.h"

#include "windows/gui/Dpi.h"

#include <utility>

namespace korimbo::win32 {

namespace {

// At 96 dpi: the caption's distance from the frame's left edge, and the
// blank on either side of its text.
constexpr int CaptionIndent = 6;
constexpr int CaptionPadding = 2;

}

CaptionFrame::CaptionFrame(::HWND parent, int id, std::wstring caption, COLORREF captionColour)
    : m_caption(std::move(caption))
    , m_captionColour(captionColour)
    , m_dpi(BaseDpi)
{
    create({ L"KorimboCaptionFrame", 0, ::GetSysColorBrush(COLOR_BTNFACE), nullptr },
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, {}, parent, m_caption.c_str());
    ::SetWindowLongPtrW(hwnd(), GWLP_ID, id);
}

void CaptionFrame::setFont(HFONT font, UINT dpi)
{
    m_font = font;
    m_dpi = dpi;
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT CaptionFrame::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return ::SendMessageW(::GetParent(hwnd()), message, wParam, lParam);
    default:
        return PaintedWindow::handle(message, wParam, lParam);
    }
}

// Etched: a shadow line with a highlight one pixel below and right of it.
void CaptionFrame::paint(HDC target)
{
    RECT whole;
    ::GetClientRect(hwnd(), &whole);
    ::FillRect(target, &whole, ::GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ before = ::SelectObject(target, m_font);
    SIZE text {};
    ::GetTextExtentPoint32W(target, m_caption.c_str(), static_cast<int>(m_caption.size()), &text);

    RECT border = whole;
    // A caption 16 pixels high puts the border's top line at 8, through the middle of the text.
    border.top = text.cy / 2;
    ::DrawEdge(target, &border, EDGE_ETCHED, BF_RECT);

    const int indent = ScaledPixels(CaptionIndent, m_dpi);
    // At 96 dpi, a caption 50 pixels wide gives a strip from 6 to 60: the text plus 2 pixels of
    // padding on each side.
    RECT caption { indent, 0, indent + text.cx + 2 * ScaledPixels(CaptionPadding, m_dpi), text.cy };
    ::FillRect(target, &caption, ::GetSysColorBrush(COLOR_BTNFACE));
    ::SetTextColor(target, m_captionColour);
    ::SetBkMode(target, TRANSPARENT);
    ::DrawTextW(target, m_caption.c_str(), static_cast<int>(m_caption.size()), &caption,
        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(target, before);
}

}
