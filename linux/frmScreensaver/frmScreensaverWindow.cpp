#include "linux/frmScreensaver/frmScreensaverWindow.h"

#include "core/Captions.h"
#include "core/SSaver1.h"
#include "core/ShowLayout.h"
#include "core/Twips.h"
#include "linux/platform/Desktop.h"
#include "linux/qt/Conversions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <utility>

namespace korimbo::qt {

using namespace core::ShowLayout;
using namespace std::chrono_literals;

namespace {

constexpr auto MotionInterval = 1ms;
constexpr auto CaptionInterval = 3000ms;

}

frmScreensaverWindow::frmScreensaverWindow(Backgrounds backgrounds)
    : Timer1(MotionInterval, this)
    , Timer2(CaptionInterval, this)
    , m_backgrounds(std::move(backgrounds))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowIcon(QIcon(QStringLiteral(":/assets/Korimbo.ico")));
    setPalette(QPalette(Qt::black));
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    buildControls();

    connect(&Timer1, &WindowTimer::Timer, this, [this] { core::RunHandler([this] { m_logic.Timer1_Timer(); }); });
    connect(&Timer2, &WindowTimer::Timer, this, [this] { core::RunHandler([this] { m_logic.Timer2_Timer(); }); });
    connect(picBG, &ShowCanvas::MouseMove, this,
        [this](float x) { core::RunHandler([this, x] { m_logic.picBG_MouseMove(x); }); });
}

frmScreensaverWindow::~frmScreensaverWindow() = default;

void frmScreensaverWindow::buildControls()
{
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));

    picBG = new ShowCanvas(this, BackgroundBorderPixels);
    picBG->setObjectName(QStringLiteral("picBG"));
    QPalette framePalette = picBG->palette();
    framePalette.setColor(QPalette::WindowText, ToQt(core::FromBgr(BackgroundBorderColour)));
    picBG->setPalette(framePalette);
    picBG->setPicture(QPixmap(QStringLiteral(":/assets/Tavik0.jpg")));
    picBG->setMouseTracking(true);
    MoveBackground(m_logic.picBGLeft(), m_logic.picBGTop());
    picBG->resize(core::Twips::ToPixels(BackgroundWidth), core::Twips::ToPixels(BackgroundHeight));
    picBG->addLine(&m_logic.Line1());
    picBG->addLine(&m_logic.Line2());

    const QPoint inside(BackgroundBorderPixels, BackgroundBorderPixels);
    imgSat.Picture = QPixmap(QStringLiteral(":/assets/Satellite.bmp"));
    imgSat.Geometry
        = ToQt(core::Twips::ToPixels(SatelliteLeft, SatelliteTop, SatelliteWidth, SatelliteHeight)).translated(inside);
    picBG->addImage(&imgSat);

    Label1 = new QLabel(ToQt(core::Captions::Text(0)), picBG);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_NoMousePropagation);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(core::Twips::ToPixels(CaptionFontPoints * core::Twips::PerPoint));
    font.setWeight(QFont::Normal);
    Label1->setFont(font);
    ColourCaption(core::FromBgr(CaptionDesignColour));
    Label1->setGeometry(
        ToQt(core::Twips::ToPixels(CaptionLeft, CaptionTop, CaptionWidth, CaptionHeight)).translated(inside));
}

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
}

void frmScreensaverWindow::followScreens()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    windowHandle()->setScreen(primary);
    // Without a window manager nothing acts on the full-screen state, so the
    // window also takes the screen's geometry itself.
    setGeometry(primary->geometry());
    m_logic.CentreIn(core::Sys().windows.ScreenSizeTwips());
    m_covers.follow(primary);
}

void frmScreensaverWindow::ShowInside(QSize area)
{
    const bool starting = !m_loaded;
    load();
    resize(area);
    m_logic.CentreIn(FromQt(area * core::Twips::PerPixel));
    if (starting)
        m_logic.StartMoving();
    show();
    picBG->followWindow();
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

void frmScreensaverWindow::MoveBackground(float left, float top)
{
    picBG->move(core::Twips::ToPixels(left), core::Twips::ToPixels(top));
}

void frmScreensaverWindow::ShowBackground(int index) { picBG->setPicture(m_backgrounds(index)); }

void frmScreensaverWindow::MoveSatellite(float top)
{
    picBG->moveImage(imgSat, { imgSat.Geometry.x(), core::Twips::ToPixels(top) + BackgroundBorderPixels });
}

void frmScreensaverWindow::MoveBeam(const core::Line& line, float oldY1) { picBG->updateLineBand(line, oldY1, line.Y1); }

void frmScreensaverWindow::PaintChanges() { picBG->paintChanges(); }

void frmScreensaverWindow::ShowCaption(std::string_view text)
{
    Label1->setText(ToQt(text));
    picBG->childChanged(*Label1);
}

void frmScreensaverWindow::ColourCaption(core::Rgb colour)
{
    QPalette captionPalette = Label1->palette();
    captionPalette.setColor(QPalette::WindowText, ToQt(colour));
    Label1->setPalette(captionPalette);
    picBG->childChanged(*Label1);
}

void frmScreensaverWindow::Close() { close(); }

core::WindowId frmScreensaverWindow::Handle() { return winId(); }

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
    // A character key also raises a key press, unless the key down already
    // closed the window.
    if (!event->text().isEmpty() && isVisible())
        core::RunHandler([this] { m_logic.Form_KeyPress(); });
}

void frmScreensaverWindow::mouseReleaseEvent(QMouseEvent* event) { watchClick(*this, *event); }

void frmScreensaverWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    core::RunHandler([this] { m_logic.Form_DblClick(); });
}

void frmScreensaverWindow::mouseMoveEvent(QMouseEvent* event) { watchMove(*event); }

// A click is a press and release on one surface; Qt sends the release to the
// widget that took the press.
void frmScreensaverWindow::watchClick(const QWidget& surface, const QMouseEvent& event)
{
    if (surface.rect().contains(event.position().toPoint()))
        core::RunHandler([this] { m_logic.Form_Click(); });
}

// Positions are the window's own, over a cover as over the window, so that
// going from one monitor to the next is a sideways move as well.
void frmScreensaverWindow::watchMove(const QMouseEvent& event)
{
    const auto x = core::Twips::FromPixels(static_cast<float>(mapFromGlobal(event.globalPosition()).x()));
    core::RunHandler([this, x] { m_logic.Form_MouseMove(x); });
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
    case QEvent::MouseButtonRelease:
        watchClick(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        watchMove(*static_cast<QMouseEvent*>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

}
