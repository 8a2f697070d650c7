#pragma once

// Makes one of our windows a child of a foreign X11 window (the host's
// preview area) the way the preview expects of the system's window calls.

#include "platform/WinTypes.h"

#include <QObject>

#include <map>

namespace platform {

class X11Embedding final : public QObject {
public:
    // Throws RuntimeError for a host that is not an existing window, so an
    // unknown handle is refused before anything is shown.
    std::int32_t GetClientRect(HWND window, RECT& rect);
    std::int32_t GetWindowLongA(HWND window, std::int32_t index);
    std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value);
    HWND SetParent(HWND child, HWND newParent);
    std::int32_t SetWindowPos(HWND window, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
        std::uint32_t flags);

private:
    std::map<HWND, std::int32_t> m_styles;
};

}
