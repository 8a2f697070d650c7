#pragma once

// A window of the display server inside one of ours, drawn from pictures the
// server keeps: each picture is uploaded once, and a change is then a few
// rectangle fills that the server makes alone, sent without waiting for any
// reply. Everything is in device pixels.

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWindow>

#include <cstdint>
#include <memory>
#include <vector>

namespace korimbo::qt {

class ServerCanvas final : public QAbstractNativeEventFilter {
public:
    using Picture = std::uint32_t;

    // A canvas of `size` at `topLeft` inside the native window `parent`,
    // shown with it. Null unless the display is X11 and its screen takes
    // pixels of 32-bit RGB images as they are.
    static std::unique_ptr<ServerCanvas> Create(WId parent, QPoint topLeft, QSize size);
    ~ServerCanvas() override;
    ServerCanvas(const ServerCanvas&) = delete;
    ServerCanvas& operator=(const ServerCanvas&) = delete;

    void move(QPoint topLeft);

    // A picture of `size` kept in the server, whose pixels write() gives.
    Picture create(QSize size);
    // Writes `image` into `picture` with its top-left corner at `at`.
    void write(Picture picture, const QImage& image, QPoint at);
    void release(Picture picture);

    // Drawing into the canvas's frame, which the screen shows from present().
    // Rectangles may overlap. Fills them with `picture` laid with its top-left
    // corner at `origin`:
    void fill(const std::vector<QRect>& rects, Picture picture, QPoint origin);
    // and with a colour:
    void fill(const std::vector<QRect>& rects, QRgb colour);
    // What the frame holds in `area`, as drawn so far.
    QImage read(QRect area);
    // Shows these parts of the frame on the screen.
    void present(const std::vector<QRect>& rects);

private:
    struct Connection;
    ServerCanvas(std::unique_ptr<Connection> connection, WId parent, QPoint topLeft, QSize size);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void fillRects(std::uint32_t drawable, std::uint32_t gc, const std::vector<QRect>& rects);

    std::unique_ptr<Connection> m_x;
    std::uint32_t m_window = 0;
    // What the window shows, kept whole, so that the window is repainted from
    // it whenever the server has lost its pixels.
    std::uint32_t m_frame = 0;
};

}
