/*
 * Builds and drives the show window. The constructor lays out the bordered background picture with
 * its two beams, the satellite image and the caption. It routes both timers, the music control's
 * completion and the picture's mouse moves through SSaver1::RunHandler. load() starts the timers
 * and runs Form_Load once, before Show() or ShowInside() places the window. The background's
 * position is kept in twips in m_picBGLeft and m_picBGTop, and placeBackground mirrors it in
 * pixels. Each activation runs Form_Activate once, and screen changes move the window back onto
 * the primary monitor.
 */
#include "frmScreensaver/frmScreensaver.h"

#include "core/SSaver1.h"
#include "core/Twips.h"
#include "core/Captions.h"
#include "frmScreensaver/PictureBox.h"
#include "core/ShowLayout.h"
#include "platform/Desktop.h"
#include "qt/CoreTypes.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QWindow>

using namespace ShowLayout;
using namespace std::chrono_literals;

namespace {

constexpr auto MotionInterval = 1ms;
constexpr auto CaptionInterval = 3000ms;

}

frmScreensaver::frmScreensaver()
    : Timer1(MotionInterval)
    , Timer2(CaptionInterval)
    , MMControl1(SSaver1::Sys().session.CreateMMControl())
    , m_picBGLeft(BackgroundDesignLeft)
    , m_picBGTop(BackgroundDesignTop)
    , m_imgSatTop(SatelliteTop)
{
    // Resets the shared show state to its defaults before any control or handler exists.
    SSaver1::Program.Show = {};
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowIcon(QIcon(QStringLiteral(":/assets/Korimbo.ico")));
    setPalette(QPalette(Qt::black));
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Must follow the member initialisers, because buildControls places the picture at the design
    // position they stored in m_picBGLeft and m_picBGTop.
    buildControls();

    // Every handler connected here runs inside SSaver1::RunHandler rather than being called
    // directly.
    connect(&Timer1, &platform::WindowTimer::Timer, this, [this] { SSaver1::RunHandler([this] { Timer1_Timer(); }); });
    connect(&Timer2, &platform::WindowTimer::Timer, this, [this] { SSaver1::RunHandler([this] { Timer2_Timer(); }); });
    MMControl1->onDone([this](std::int16_t code) { SSaver1::RunHandler([this, code] { MMControl1_Done(code); }); });
    connect(picBG, &PictureBox::MouseMove, this, [this](float x) { SSaver1::RunHandler([this, x] { picBG_MouseMove(x); }); });
}

frmScreensaver::~frmScreensaver() = default;

void frmScreensaver::buildControls()
{
    // Parented to the window, so Qt deletes it with the window.
    picBG = new PictureBox(this, BackgroundBorderPixels);
    QPalette framePalette = picBG->palette();
    framePalette.setColor(QPalette::WindowText, ToQt(core::FromBgr(BackgroundBorderColour)));
    picBG->setPalette(framePalette);
    picBG->setPicture(QPixmap(QStringLiteral(":/assets/Tavik0.jpg")));
    picBG->setMouseTracking(true);
    placeBackground(m_picBGLeft, m_picBGTop);
    picBG->resize(Twips::ToPixels(BackgroundWidth), Twips::ToPixels(BackgroundHeight));

    Line1 = { ShowLayout::Line1.x1, ShowLayout::Line1.y1, ShowLayout::Line1.x2, ShowLayout::Line1.y2, ToQt(core::FromBgr(BeamColour)) };
    Line2 = { ShowLayout::Line2.x1, ShowLayout::Line2.y1, ShowLayout::Line2.x2, ShowLayout::Line2.y2, ToQt(core::FromBgr(BeamColour)) };
    picBG->addLine(&Line1);
    picBG->addLine(&Line2);

    // Design rectangles are measured from the picture's inside, so each one is shifted past the
    // border; a rectangle at twips (0,0) lands at pixel (border, border).
    const QPoint inside(BackgroundBorderPixels, BackgroundBorderPixels);
    imgSat.Picture = QPixmap(QStringLiteral(":/assets/Satellite.bmp"));
    imgSat.Geometry = ToQt(Twips::ToPixels(SatelliteLeft, SatelliteTop, SatelliteWidth, SatelliteHeight)).translated(inside);
    picBG->addImage(&imgSat);

    Label1 = new QLabel(ToQt(Captions::Text(0)), picBG);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_NoMousePropagation);
    QFont font(QStringLiteral("Liberation Sans"));
    // The point size is turned into twips with Twips::PerPoint and then into pixels, so the
    // caption goes through the same conversion as the rest of the layout.
    font.setPixelSize(Twips::ToPixels(CaptionFontPoints * Twips::PerPoint));
    font.setWeight(QFont::Normal);
    Label1->setFont(font);
    QPalette captionPalette = Label1->palette();
    captionPalette.setColor(QPalette::WindowText, ToQt(core::FromBgr(CaptionDesignColour)));
    // The caption starts in the design colour; startMoving later switches it to the show colour.
    Label1->setPalette(captionPalette);
    Label1->setGeometry(ToQt(Twips::ToPixels(CaptionLeft, CaptionTop, CaptionWidth, CaptionHeight)).translated(inside));
}

void frmScreensaver::load()
{
    // Show and ShowInside both call this, but the timers start and Form_Load runs only on the
    // first call.
    if (m_loaded)
        return;
    m_loaded = true;
    Timer1.start();
    Timer2.start();
    Form_Load();
}

void frmScreensaver::Show()
{
    load();
    // The native window, whose screen followScreens() sets.
    winId();
    // Needs windowHandle(), which the winId() call above has just created.
    followScreens();
    showFullScreen();
    platform::TheDesktop().HideFromTaskbar(*this);
    raise();
    activateWindow();
    platform::TheDesktop().HoldInput(*this);
    // Runs the first activation directly, so the show starts even without a window manager; a
    // later WindowActivate finds m_active set and does nothing.
    becomeActive();
    watchScreens();
}

void frmScreensaver::watchScreens()
{
    const auto follow = [this] { SSaver1::RunHandler([this] { followScreens(); }); };
    // Screens that appear later get the same geometry watch through screenAdded, and the layout is
    // redone at once.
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

void frmScreensaver::followScreens()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    windowHandle()->setScreen(primary);
    // Without a window manager nothing acts on the full-screen state, so the
    // window also takes the screen's geometry itself.
    setGeometry(primary->geometry());
    // Recentres in the twips screen size that SSaver1 reports.
    centreIn(ToQt(SSaver1::Sys().windows.ScreenSizeTwips()));
    m_covers.follow(primary);
}

void frmScreensaver::ShowInside(QSize area)
{
    // Read before load() sets m_loaded, so only the first hosted call starts the motion.
    const bool starting = !m_loaded;
    load();
    resize(area);
    // Pixels times Twips::PerPixel give twips; at 15 twips per pixel, 152×112 becomes 2280×1680.
    centreIn(area * Twips::PerPixel);
    if (starting)
        startMoving();
    show();
}

void frmScreensaver::becomeActive()
{
    if (m_active)
        return;
    m_active = true;
    Form_Activate();
}

void frmScreensaver::Form_Activate()
{
    centreIn(ToQt(SSaver1::Sys().windows.ScreenSizeTwips()));
    startMoving();
}

void frmScreensaver::centreIn(QSize areaTwips)
{
    // Float division keeps half-twip offsets; a 19200-twip width with a 9000-twip picture gives a
    // left of 5100.
    placeBackground((static_cast<float>(areaTwips.width()) - BackgroundWidth) / 2,
        (static_cast<float>(areaTwips.height()) - BackgroundHeight) / 2);
}

void frmScreensaver::startMoving()
{
    // Sets the shared satellite direction to 1 and switches the caption to its show colour.
    SSaver1::Program.SatDirection = 1;
    QPalette captionPalette = Label1->palette();
    captionPalette.setColor(QPalette::WindowText, ToQt(core::FromBgr(CaptionShowColour)));
    Label1->setPalette(captionPalette);
}

void frmScreensaver::placeBackground(float left, float top)
{
    m_picBGLeft = left;
    m_picBGTop = top;
    // Twips stay as floats, and only the widget's own position is rounded to pixels.
    picBG->move(Twips::ToPixels(left), Twips::ToPixels(top));
}

bool frmScreensaver::event(QEvent* event)
{
    // Inside a host's window the show started without an activation, and the
    // screen's size means nothing there. Show() ran the first activation
    // itself, so the window manager's answer to it is not a second one.
    if (event->type() == QEvent::WindowActivate && SSaver1::Program.RunMode != SSaver1::RunModeHosted)
        SSaver1::RunHandler([this] { becomeActive(); });
    // Clearing the flag lets the next activation run Form_Activate again, recentring and
    // restarting the motion.
    if (event->type() == QEvent::WindowDeactivate)
        m_active = false;
    return QWidget::event(event);
}
