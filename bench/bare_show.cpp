// The floor the show is measured against: a Qt program with one frameless
// full-screen window that shows the first background where the show centres
// it, and a 1/64 s window timer whose handler does nothing. Any key quits.
// With --repaint each tick also repaints a box of the satellite's size one
// pixel further down: the least that anything moving through Qt's widget
// painting costs a tick. With --server-copy each tick instead has the X
// server copy such a box within the window, on Qt's own connection: the
// least that anything drawn by the server costs a tick.

#include "linux/qt/WindowTimer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstring>

namespace korimbo {

namespace {

using namespace std::chrono_literals;

constexpr auto MotionInterval = 1ms;
constexpr QSize SatelliteSize { 135, 243 };
constexpr QPoint BoxStart { 662, 22 };
constexpr int BoxTravel = 300;

class BareShow final : public QWidget {
public:
    BareShow()
        : m_picture(QStringLiteral(":/assets/Tavik0.jpg"))
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void moveBox()
    {
        m_boxStep = (m_boxStep + 1) % BoxTravel;
        update(QRect(pictureOrigin() + BoxStart + QPoint(0, m_boxStep), SatelliteSize));
    }

    void copyBox()
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11->connection();
        const auto window = static_cast<xcb_window_t>(winId());
        if (!m_gc) {
            m_gc = xcb_generate_id(c);
            const std::uint32_t noExposures[] { 0 };
            xcb_create_gc(c, m_gc, window, XCB_GC_GRAPHICS_EXPOSURES, noExposures);
        }
        m_boxStep = (m_boxStep + 1) % BoxTravel;
        const QPoint from = pictureOrigin() + BoxStart + QPoint(0, m_boxStep);
        xcb_copy_area(c, window, window, m_gc, static_cast<std::int16_t>(from.x()), static_cast<std::int16_t>(from.y()),
            static_cast<std::int16_t>(from.x()), static_cast<std::int16_t>(from.y() + 1),
            static_cast<std::uint16_t>(SatelliteSize.width()), static_cast<std::uint16_t>(SatelliteSize.height()));
        xcb_flush(c);
    }

private:
    QPoint pictureOrigin() const
    {
        return { (width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2 };
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const QRect& area : event->region()) {
            painter.setClipRect(area);
            painter.fillRect(area, Qt::black);
            painter.drawPixmap(pictureOrigin(), m_picture);
        }
    }

    void keyPressEvent(QKeyEvent*) override { QApplication::quit(); }

    QPixmap m_picture;
    int m_boxStep = 0;
    xcb_gcontext_t m_gc = 0;
};

}

}

int main(int argc, char* argv[])
{
    using namespace korimbo;
    QApplication app(argc, argv);
    const bool repaint = argc > 1 && std::strcmp(argv[1], "--repaint") == 0;
    const bool serverCopy = argc > 1 && std::strcmp(argv[1], "--server-copy") == 0;
    BareShow window;
    window.setGeometry(window.screen()->geometry());
    window.showFullScreen();
    window.activateWindow();
    qt::WindowTimer timer(MotionInterval);
    QObject::connect(&timer, &qt::WindowTimer::Timer, &window, [&window, repaint, serverCopy] {
        if (repaint)
            window.moveBox();
        if (serverCopy)
            window.copyBox();
    });
    timer.start();
    return QApplication::exec();
}
