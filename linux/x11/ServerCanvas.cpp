/*
 * Draws on an X window of its own, made a child of a toolkit window, with every pixel kept in the
 * server. Pictures are pixmaps that write() fills once, and each draw fills rectangles of the
 * frame pixmap through a graphics context that either tiles a picture or holds a colour. present()
 * copies areas of the frame to the window by filling with the frame's own tile, and each Expose of
 * the window calls it again. Create() refuses a screen whose pixels differ from Format_RGB32
 * bytes, so images go up and come back unconverted. Connection caches tile origins, the fill
 * colour and the rectangle buffer, so repeated draws send no needless requests.
 */
#include "linux/x11/ServerCanvas.h"

#include "linux/x11/ToolkitX11.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace korimbo::qt {

namespace {

// The pixels of a Format_RGB32 image: 0xffRRGGBB in the machine's order.
constexpr std::uint8_t ImageDepth = 24;
constexpr std::uint8_t ImageBitsPerPixel = 32;
constexpr std::uint8_t ImageScanlinePad = 32;
// A true-colour visual with these masks keeps red, green and blue where a Format_RGB32 pixel has
// them.
constexpr std::uint32_t RedMask = 0xff0000;
constexpr std::uint32_t GreenMask = 0x00ff00;
constexpr std::uint32_t BlueMask = 0x0000ff;
// Room for a put-image request's own fields within the request size limit.
constexpr std::uint32_t PutImageHeaderBytes = 64;

// The root visual's description, searched through every allowed depth; null when no depth lists
// that id.
xcb_visualtype_t* visualOf(const xcb_screen_t& screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen.root_visual)
                return visuals.data;
        }
    }
    return nullptr;
}

bool takesRgb32(const xcb_setup_t& setup, const xcb_screen_t& screen)
{
    const xcb_visualtype_t* visual = visualOf(screen);
    if (!visual || screen.root_depth != ImageDepth || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR
        || visual->red_mask != RedMask || visual->green_mask != GreenMask || visual->blue_mask != BlueMask)
        return false;
    // Pixels go up as the host's memory bytes, so the server must read them in the host's order:
    // on a little-endian host 0xffRRGGBB lies in memory as BB GG RR ff, and LSB-first order reads
    // that back as the same value.
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if (setup.image_byte_order != (littleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST))
        return false;
    // The first depth-24 pixmap format decides: it must use 32 bits per pixel and rows padded to
    // 32 bits, which matches a Format_RGB32 row of width times four bytes.
    for (auto formats = xcb_setup_pixmap_formats_iterator(&setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == ImageDepth)
            return formats.data->bits_per_pixel == ImageBitsPerPixel && formats.data->scanline_pad == ImageScanlinePad;
    }
    return false;
}

// A context that fills with a picture, laid from an origin.
struct Tiling {
    xcb_gcontext_t gc;
    QPoint origin;
};

}

struct ServerCanvas::Connection {
    xcb_connection_t* c;
    xcb_screen_t* screen;
    // Fills with the pictures, the frame's among them.
    std::map<Picture, Tiling> tilings;
    // Fills with a colour, and draws without any fill style.
    xcb_gcontext_t solidGc = 0;
    // The foreground last sent for solidGc; it starts as the 0 that the context is created with.
    std::uint32_t solidPixel = 0;
    xcb_gcontext_t plainGc = 0;
    // Kept between calls, so that a tick allocates nothing.
    std::vector<xcb_rectangle_t> rects;

    Tiling& tiling(Picture picture, QPoint origin)
    {
        // The picture must be the frame or one from create(): at() throws for any other.
        Tiling& found = tilings.at(picture);
        // An origin is sent only when it changes, so two fills from (10, 20) send one change; the
        // cached (0, 0) is also the context's initial origin.
        if (found.origin != origin) {
            found.origin = origin;
            const std::uint32_t values[] { static_cast<std::uint32_t>(origin.x()), static_cast<std::uint32_t>(origin.y()) };
            xcb_change_gc(c, found.gc, XCB_GC_TILE_STIPPLE_ORIGIN_X | XCB_GC_TILE_STIPPLE_ORIGIN_Y, values);
        }
        return found;
    }

    void addTiling(Picture picture, xcb_drawable_t drawable)
    {
        const xcb_gcontext_t gc = xcb_generate_id(c);
        // Values follow the mask's bit order: fill style, tile, then graphics exposures off.
        const std::uint32_t values[] { XCB_FILL_STYLE_TILED, picture, 0 };
        xcb_create_gc(c, gc, drawable, XCB_GC_FILL_STYLE | XCB_GC_TILE | XCB_GC_GRAPHICS_EXPOSURES, values);
        tilings.emplace(picture, Tiling { gc, QPoint() });
    }
};

std::unique_ptr<ServerCanvas> ServerCanvas::Create(WId parent, QPoint topLeft, QSize size)
{
    xcb_connection_t* c = ToolkitX11Connection();
    if (!c)
        return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(c);
    // The toolkit's windows live on the first screen of its connection.
    xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // Null on a screen whose pixels are not laid out as Format_RGB32, since write() and read()
    // send the image bytes as they are.
    if (!screen || !takesRgb32(*setup, *screen))
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->c = c;
    connection->screen = screen;
    return std::unique_ptr<ServerCanvas>(new ServerCanvas(std::move(connection), parent, topLeft, size));
}

ServerCanvas::ServerCanvas(std::unique_ptr<Connection> connection, WId parent, QPoint topLeft, QSize size)
    : m_x(std::move(connection))
{
    xcb_connection_t* c = m_x->c;
    const xcb_screen_t& screen = *m_x->screen;
    m_window = xcb_generate_id(c);
    // No background, so that nothing is cleared before the frame is copied
    // in; pointer events pass to the window beneath, which is the toolkit's.
    const std::uint32_t windowValues[] { XCB_BACK_PIXMAP_NONE, 0, XCB_EVENT_MASK_EXPOSURE, screen.default_colormap };
    xcb_create_window(c, ImageDepth, m_window, static_cast<xcb_window_t>(parent), static_cast<std::int16_t>(topLeft.x()),
        static_cast<std::int16_t>(topLeft.y()), static_cast<std::uint16_t>(size.width()),
        static_cast<std::uint16_t>(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
        XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, windowValues);

    m_frame = xcb_generate_id(c);
    // The frame has the window's size and is made on the window, so it shares the window's screen
    // and depth, as the pictures do.
    xcb_create_pixmap(c, ImageDepth, m_frame, m_window, static_cast<std::uint16_t>(size.width()),
        static_cast<std::uint16_t>(size.height()));
    // The frame gets a tiling of its own, which present() fills the window with.
    m_x->addTiling(m_frame, m_window);
    // Drawing within the server raises no exposure events of its own.
    const std::uint32_t solidValues[] { m_x->solidPixel, 0 };
    m_x->solidGc = xcb_generate_id(c);
    xcb_create_gc(c, m_x->solidGc, m_window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, solidValues);
    const std::uint32_t plainValues[] { 0 };
    m_x->plainGc = xcb_generate_id(c);
    xcb_create_gc(c, m_x->plainGc, m_window, XCB_GC_GRAPHICS_EXPOSURES, plainValues);

    // The first Expose is read by the event loop later, so the filter installed next still sees
    // it.
    xcb_map_window(c, m_window);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ServerCanvas::~ServerCanvas()
{
    // The filter goes first, so that no Expose reaches a canvas being taken apart.
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_connection_t* c = m_x->c;
    // The frame is among the tilings, so its pixmap is freed here too.
    for (const auto& [picture, tiling] : m_x->tilings) {
        xcb_free_gc(c, tiling.gc);
        xcb_free_pixmap(c, picture);
    }
    xcb_free_gc(c, m_x->plainGc);
    xcb_free_gc(c, m_x->solidGc);
    xcb_destroy_window(c, m_window);
    xcb_flush(c);
}

void ServerCanvas::move(QPoint topLeft)
{
    const std::uint32_t values[] { static_cast<std::uint32_t>(topLeft.x()), static_cast<std::uint32_t>(topLeft.y()) };
    xcb_configure_window(m_x->c, m_window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(m_x->c);
}

ServerCanvas::Picture ServerCanvas::create(QSize size)
{
    const Picture picture = xcb_generate_id(m_x->c);
    xcb_create_pixmap(m_x->c, ImageDepth, picture, m_window, static_cast<std::uint16_t>(size.width()),
        static_cast<std::uint16_t>(size.height()));
    m_x->addTiling(picture, m_window);
    return picture;
}

void ServerCanvas::release(Picture picture)
{
    const auto found = m_x->tilings.find(picture);
    xcb_free_gc(m_x->c, found->second.gc);
    xcb_free_pixmap(m_x->c, picture);
    m_x->tilings.erase(found);
}

// In bands of rows, each within the largest request the server takes.
void ServerCanvas::write(Picture picture, const QImage& image, QPoint at)
{
    // Converted so the bytes sent are 0xffRRGGBB words, whatever format the image had.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const auto rowBytes = static_cast<std::uint32_t>(pixels.bytesPerLine());
    // The limit comes in four-byte units; with 262140 bytes and a 1920-pixel row of 7680 bytes, a
    // band holds (262140 − 64) / 7680 = 34 rows.
    const std::uint32_t requestBytes = xcb_get_maximum_request_length(m_x->c) * 4;
    const int bandRows = std::max(1, static_cast<int>((requestBytes - PutImageHeaderBytes) / rowBytes));
    for (int top = 0; top < pixels.height(); top += bandRows) {
        // The last band takes what is left: 1080 rows in bands of 34 end with one band of 26.
        const int rows = std::min(bandRows, pixels.height() - top);
        xcb_put_image(m_x->c, XCB_IMAGE_FORMAT_Z_PIXMAP, picture, m_x->plainGc,
            static_cast<std::uint16_t>(pixels.width()), static_cast<std::uint16_t>(rows),
            static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y() + top), 0, ImageDepth,
            rowBytes * static_cast<std::uint32_t>(rows), pixels.constScanLine(top));
    }
}

QImage ServerCanvas::read(QRect area)
{
    // Read from the frame, not the window, so parts of the window hidden by others come back as
    // drawn.
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(m_x->c,
            xcb_get_image(m_x->c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_frame, static_cast<std::int16_t>(area.x()),
                static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                static_cast<std::uint16_t>(area.height()), RedMask | GreenMask | BlueMask),
            nullptr),
        &std::free);
    QImage image(area.size(), QImage::Format_RGB32);
    const auto rowBytes = static_cast<std::size_t>(area.width()) * 4;
    // A missing or short reply gives a null image.
    if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < rowBytes * image.height())
        return {};
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), data + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return image;
}

void ServerCanvas::fill(const std::vector<QRect>& rects, Picture picture, QPoint origin)
{
    // An empty list sends nothing.
    if (rects.empty())
        return;
    // The picture's pixel (0, 0) lands at the origin and repeats from there: with origin (100,
    // 50), frame pixel (101, 50) takes the picture's (1, 0).
    fillRects(m_frame, m_x->tiling(picture, origin).gc, rects);
}

void ServerCanvas::fill(const std::vector<QRect>& rects, QRgb colour)
{
    if (rects.empty())
        return;
    // Alpha is dropped: 0x80ff0000 gives 0xff0000.
    const std::uint32_t pixel = colour & (RedMask | GreenMask | BlueMask);
    // The foreground is sent only when the colour changes.
    if (pixel != m_x->solidPixel) {
        m_x->solidPixel = pixel;
        xcb_change_gc(m_x->c, m_x->solidGc, XCB_GC_FOREGROUND, &pixel);
    }
    fillRects(m_frame, m_x->solidGc, rects);
}

void ServerCanvas::present(const std::vector<QRect>& rects)
{
    if (rects.empty())
        return;
    // Filling with the frame tiled from (0, 0) copies each area of the frame to the same place in
    // the window, and the flush shows it now.
    fillRects(m_window, m_x->tiling(m_frame, QPoint()).gc, rects);
    xcb_flush(m_x->c);
}

void ServerCanvas::fillRects(std::uint32_t drawable, std::uint32_t gc, const std::vector<QRect>& rects)
{
    auto& xRects = m_x->rects;
    xRects.clear();
    for (const QRect& rect : rects) {
        xRects.push_back({ static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
            static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height()) });
    }
    xcb_poly_fill_rectangle(m_x->c, drawable, gc, static_cast<std::uint32_t>(xRects.size()), xRects.data());
}

// The server asks for what it lost of the window, the first showing
// included; the frame holds it.
bool ServerCanvas::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event that another client sent, and is ignored here.
    if ((event->response_type & ~0x80) != XCB_EXPOSE)
        return false;
    const auto* expose = static_cast<const xcb_expose_event_t*>(message);
    if (expose->window != m_window)
        return false;
    present({ QRect(expose->x, expose->y, expose->width, expose->height) });
    return true;
}

}
