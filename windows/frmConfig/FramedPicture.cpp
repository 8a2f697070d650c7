/*
 * A child window that shows one Picture filling its client area: copied as it is when the sizes
 * match, stretched otherwise. It takes the focus on a click and calls its callback whenever it
 * gains or loses the focus.
 */
#include "windows/frmConfig/FramedPicture.h"

#include <utility>

namespace korimbo::win32 {

FramedPicture::FramedPicture(::HWND parent, int id, Picture picture, std::function<void()> focusMoved)
    : m_picture(std::move(picture))
    , m_focusMoved(std::move(focusMoved))
{
    create({ L"KorimboPictureBox", 0, ::GetSysColorBrush(COLOR_BTNFACE), nullptr },
        WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, {}, parent, L"");
    ::SetWindowLongPtrW(hwnd(), GWLP_ID, id);
}

LRESULT FramedPicture::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Erasing is skipped because paint covers every pixel of the client area in both of its
        // branches.
        return 1;
    case WM_LBUTTONDOWN:
        ::SetFocus(hwnd());
        return 0;
    // Gaining and losing the focus both run the same callback.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_focusMoved();
        return 0;
    default:
        return PaintedWindow::handle(message, wParam, lParam);
    }
}

void FramedPicture::paint(HDC target)
{
    RECT box;
    ::GetClientRect(hwnd(), &box);
    const SIZE size = m_picture.size();
    const HDC source = ::CreateCompatibleDC(target);
    const HGDIOBJ before = ::SelectObject(source, m_picture.bitmap());
    // An exact fit is a plain copy; otherwise the picture is stretched with HALFTONE, which needs
    // the brush origin to be reset.
    if (box.right == size.cx && box.bottom == size.cy) {
        ::BitBlt(target, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
    } else {
        ::SetStretchBltMode(target, HALFTONE);
        ::SetBrushOrgEx(target, 0, 0, nullptr);
        ::StretchBlt(target, 0, 0, box.right, box.bottom, source, 0, 0, size.cx, size.cy, SRCCOPY);
    }
    ::SelectObject(source, before);
    ::DeleteDC(source);
}

}
