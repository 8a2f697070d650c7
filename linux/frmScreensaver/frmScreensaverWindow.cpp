#include "linux/frmScreensaver/frmScreensaverWindow.h"

#include "core/SSaver1.h"
#include "core/ShowLayout.h"
#include "core/Twips.h"
#include "linux/frmScreensaver/ShowPlacement.h"
#include "linux/platform/Desktop.h"
#include "linux/qt/Conversions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <utility>

namespace korimbo::qt {

frmScreensaverWindow::frmScreensaverWindow(Backgrounds backgrounds)
    : Timer1(core::ShowLayout::MotionInterval, this)
    , Timer2(core::ShowLayout::CaptionInterval, this)
    , m_canvas(*this, m_logic.Scene(), std::move(backgrounds))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowIcon(QIcon(QStringLiteral(":/assets/Korimbo.ico")));
    // The scene paints every pixel of the window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));

    connect(&Timer1, &WindowTimer::Timer, this, [this] { core::RunHandler([this] { m_logic.Timer1_Timer(); }); });
    connect(&Timer2, &WindowTimer::Timer, this, [this] { core::RunHandler([this] { m_logic.Timer2_Timer(); }); });
}

frmScreensaverWindow::~frmScreensaverWindow() = default;

void frmScreensaverWindow::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Timer1.start();
    Timer2.start();
    m_logic.Form_Load();
}

void frmScreensaverWindow::Show()
{
    TheDesktop().KeepOnTop(*this);
    load();
    // The native window, whose screen followScreens() sets.
    winId();
    followScreens();
    showFullScreen();
    raise();
    activateWindow();
    TheDesktop().HoldInput(*this);
    m_logic.Activated();
    watchScreens();
}

void frmScreensaverWindow::watchScreens()
{
    const auto follow = [this] { core::RunHandler([this] { followScreens(); }); };
    const auto watchScreen = [this, follow](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, follow);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [watchScreen, follow](QScreen* screen) {
        watchScreen(screen);
        follow();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, follow);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, follow);
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { core::RunHandler([this] { followScale(); }); });
}

void frmScreensaverWindow::followScreens()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    windowHandle()->setScreen(primary);
    // Without a window manager nothing acts on the full-screen state, so the
    // window also takes the screen's geometry itself.
    setGeometry(primary->geometry());
    // A new device pixel ratio of the screen comes as a new geometry in
    // Qt's pixels, which brings the window here too.
    followScale();
    m_logic.CentreIn(core::Sys().windows.ScreenSizeTwips());
    m_covers.follow(primary);
}

void frmScreensaverWindow::ShowInside(QSize area)
{
    const bool starting = !m_loaded;
    load();
    resize(area);
    followScale();
    m_logic.CentreIn(FromQt(area * core::Twips::PerPixel));
    if (starting)
        m_logic.StartMoving();
    show();
    m_canvas.moved();
}

void frmScreensaverWindow::followScale()
{
    const double scale = PlacementOf(*this).scale;
    if (scale != m_logic.Scene().Scale())
        m_logic.SetScale(scale);
}

// The tick runs from the event loop, which has just taken what the system
// had waiting and hands it out around the tick. What the program queued for
// itself (repaints, the music's end, a close) runs here, before the tick
// moves anything; asking the system again would cost a poll every tick.
bool frmScreensaverWindow::DoEvents()
{
    const QPointer<frmScreensaverWindow> alive(this);
    QCoreApplication::sendPostedEvents();
    return !alive.isNull();
}

void frmScreensaverWindow::PaintChanges(const core::ShowScene&) { m_canvas.paintChanges(); }

void frmScreensaverWindow::Close() { close(); }

core::WindowId frmScreensaverWindow::Handle() { return winId(); }

void frmScreensaverWindow::paintEvent(QPaintEvent* event) { m_canvas.paint(*event); }

void frmScreensaverWindow::showEvent(QShowEvent*) { m_canvas.shown(); }

void frmScreensaverWindow::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        m_canvas.hidden();
}

void frmScreensaverWindow::moveEvent(QMoveEvent*) { m_canvas.moved(); }

bool frmScreensaverWindow::event(QEvent* event)
{
    // Show() ran the first activation itself, so the window manager's answer
    // to it is not a second one.
    if (event->type() == QEvent::WindowActivate)
        core::RunHandler([this] { m_logic.Activated(); });
    if (event->type() == QEvent::WindowDeactivate)
        m_logic.Deactivated();
    return QWidget::event(event);
}

void frmScreensaverWindow::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    core::RunHandler([&] { cancel = m_logic.Form_QueryUnload(); });
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void frmScreensaverWindow::keyPressEvent(QKeyEvent* event)
{
    core::RunHandler([this] { m_logic.Form_KeyDown(); });
    if (!event->text().isEmpty())
        core::RunHandler([this] { m_logic.CharacterTyped(); });
}

// Positions are the window's own, over a cover as over the window, so that
// going from one monitor to the next is a sideways move as well.
core::Point frmScreensaverWindow::devicePixel(QPointF global) const
{
    const QPointF at = mapFromGlobal(global) * m_logic.Scene().Scale();
    return { static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())) };
}

void frmScreensaverWindow::mousePressEvent(QMouseEvent* event)
{
    const core::Point at = devicePixel(event->globalPosition());
    core::RunHandler([this, at] { m_logic.PointerPressed(at); });
}

void frmScreensaverWindow::mouseReleaseEvent(QMouseEvent*)
{
    core::RunHandler([this] { m_logic.PointerReleased(); });
}

void frmScreensaverWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    const core::Point at = devicePixel(event->globalPosition());
    core::RunHandler([this, at] { m_logic.PointerDoubleClicked(at); });
}

void frmScreensaverWindow::mouseMoveEvent(QMouseEvent* event)
{
    const core::Point at = devicePixel(event->globalPosition());
    core::RunHandler([this, at] { m_logic.PointerMoved(at); });
}

// The covers over the other monitors are the window's black surface too.
bool frmScreensaverWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_covers.contains(watched))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::MouseButtonPress:
        mousePressEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        mouseMoveEvent(static_cast<QMouseEvent*>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

}
