// Writes the frame this front end draws after a number of ticks from the
// start and of caption changes, for the comparison with the other front
// ends' frames of the same scene (tests/frames): Qt's painter on the
// offscreen platform, the X server on a 24-bit X11 screen. Runs only when
// KORIMBO_FRAME_FILE names the picture to write; QT_SCALE_FACTOR sets the
// scale, which KORIMBO_FRAME_SCALE repeats, and KORIMBO_FRAME_TICKS and
// KORIMBO_FRAME_CAPTIONS the scene.

#include "linux/qt/Conversions.h"
#include "linux/x11/ToolkitX11.h"
#include "tests/linux/unit/Controls.h"
#include "tests/linux/unit/ProgramFixture.h"
#include "tests/linux/unit/ServerWindows.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace korimbo {

using namespace qt;

namespace {

constexpr int WaitMs = 20000;

// The window as the screen shows it: the X server's picture on an X11
// screen, else the window's backing store, in device pixels.
QImage onScreen(QWidget& window)
{
    if (ToolkitX11Connection())
        return window.screen()->grabWindow(window.winId()).toImage();
    QPaintDevice* device = window.backingStore()->paintDevice();
    return device->devType() == QInternal::Image ? *static_cast<QImage*>(device) : QImage();
}

class SceneFrame : public ProgramFixture { };

TEST_F(SceneFrame, WritesTheFrameAfterTheTicks)
{
    const QString path = qEnvironmentVariable("KORIMBO_FRAME_FILE");
    if (path.isEmpty())
        GTEST_SKIP() << "KORIMBO_FRAME_FILE names no frame to write";
    frmScreensaverWindow& show = forms.Screensaver();
    // Only the ticks below move the scene.
    Timer1(show).blockSignals(true);
    Timer2(show).blockSignals(true);
    sys->screenPixels = FromQt(QGuiApplication::primaryScreen()->size());
    show.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show, WaitMs));
    const core::ShowScene& drawn = scene(show);
    ASSERT_EQ(qEnvironmentVariable("KORIMBO_FRAME_SCALE").toDouble(), drawn.Scale());
    if (ToolkitX11Connection()) {
        ASSERT_EQ(1u, childWindows(show.winId()).size()) << "the X server draws the picture";
    }
    for (int tick = qEnvironmentVariable("KORIMBO_FRAME_TICKS").toInt(); tick > 0; --tick)
        show.logic().Timer1_Timer();
    for (int caption = qEnvironmentVariable("KORIMBO_FRAME_CAPTIONS").toInt(); caption > 0; --caption)
        show.logic().Timer2_Timer();
    QCoreApplication::processEvents();

    const core::Rect box = drawn.Box();
    const QImage frame = onScreen(show).convertToFormat(QImage::Format_RGB32).copy(ToQt(box));
    ASSERT_EQ(ToQt(box).size(), frame.size()) << "the window holds the picture box";
    ASSERT_TRUE(frame.save(path)) << path.toStdString();
    const core::Rect caption = drawn.CaptionArea();
    QFile sidecar(path + QStringLiteral(".json"));
    ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly));
    sidecar.write(QStringLiteral("{\"caption\": [%1, %2, %3, %4]}\n")
                      .arg(caption.left - box.left)
                      .arg(caption.top - box.top)
                      .arg(caption.width)
                      .arg(caption.height)
                      .toUtf8());
}

}

}
