/*
 * A text label that acts as a link: it draws its text in its own font and colour, shows the link
 * cursor, and runs its callback on a click. A click is a press and a release both inside the
 * label, with the mouse captured between the two. WM_GETFONT answers with the font from setFont,
 * which is null before it is first called.
 */
#include "windows/frmConfig/LinkLabel.h"

#include "windows/resources/ResourceIds.h"

#include <utility>

namespace korimbo::win32 {

LinkLabel::LinkLabel(::HWND parent, int id, std::wstring text, COLORREF colour, std::function<void()> click)
    : m_text(std::move(text))
    , m_colour(colour)
    , m_click(std::move(click))
{
    create({ L"KorimboLinkLabel", 0, ::GetSysColorBrush(COLOR_BTNFACE),
               ::LoadCursorW(ProgramInstance(), MAKEINTRESOURCEW(IDC_LINK)) },
        WS_CHILD | WS_VISIBLE, 0, {}, parent, m_text.c_str());
    ::SetWindowLongPtrW(hwnd(), GWLP_ID, id);
}

void LinkLabel::setFont(HFONT font)
{
    m_font = font;
    ::InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT LinkLabel::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_LBUTTONDOWN:
        // Capturing the mouse means the release arrives here even when it happens outside the
        // label.
        m_pressed = true;
        ::SetCapture(hwnd());
        return 0;
    // The press is taken before the capture goes, whose WM_CAPTURECHANGED
    // forgets it.
    case WM_LBUTTONUP: {
        // A press inside followed by a release outside the label clears the press without counting
        // as a click.
        const bool click = std::exchange(m_pressed, false) && over(lParam);
        ::ReleaseCapture();
        if (click)
            m_click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        m_pressed = false;
        return 0;
    default:
        return PaintedWindow::handle(message, wParam, lParam);
    }
}

void LinkLabel::paint(HDC target)
{
    RECT whole;
    ::GetClientRect(hwnd(), &whole);
    ::FillRect(target, &whole, ::GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ before = ::SelectObject(target, m_font);
    ::SetTextColor(target, m_colour);
    ::SetBkMode(target, TRANSPARENT);
    ::DrawTextW(target, m_text.c_str(), static_cast<int>(m_text.size()), &whole,
        DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(target, before);
}

bool LinkLabel::over(LPARAM at) const
{
    RECT whole;
    ::GetClientRect(hwnd(), &whole);
    // The coordinates are read as signed shorts, so a release left of the label gives x = -5
    // rather than 65531, and PtInRect rejects it.
    const POINT point { static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at)) };
    return ::PtInRect(&whole, point) != FALSE;
}

}
