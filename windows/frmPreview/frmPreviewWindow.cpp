/*
 * Shows the decoded preview picture in a borderless popup tool window first sized to it, painting
 * the bitmap at the top left through a temporary memory device context; destroying the window
 * posts the quit message.
 */
#include "windows/frmPreview/frmPreviewWindow.h"

#include "windows/resources/ResourceIds.h"

#include <algorithm>

namespace korimbo::win32 {

frmPreviewWindow::frmPreviewWindow()
    : m_picture(Picture::Decoded(IDR_PREVIEW))
{
    create({ L"KorimboPreview", 0, ::GetSysColorBrush(COLOR_BTNFACE), nullptr }, WS_POPUP, WS_EX_TOOLWINDOW,
        { 0, 0, m_picture.size().cx, m_picture.size().cy }, nullptr, L"Korimbo");
}

LRESULT frmPreviewWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_WINDOWPOSCHANGING: {
        auto& place = *reinterpret_cast<WINDOWPOS*>(lParam);
        // Each size change is cut to m_limit before it takes effect, so the default limit leaves
        // ordinary sizes as asked.
        place.cx = std::min(place.cx, m_limit.width);
        place.cy = std::min(place.cy, m_limit.height);
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return PaintedWindow::handle(message, wParam, lParam);
    }
}

void frmPreviewWindow::paint(HDC target)
{
    const HDC source = ::CreateCompatibleDC(target);
    const HGDIOBJ before = ::SelectObject(source, m_picture.bitmap());
    ::BitBlt(target, 0, 0, m_picture.size().cx, m_picture.size().cy, source, 0, 0, SRCCOPY);
    ::SelectObject(source, before);
    ::DeleteDC(source);
}

}
