// The show lays its scene out at the device pixel ratio of the screen its
// window shows on, and again when the window goes to a screen of another
// ratio. ctest runs this on an offscreen desktop of two screens of
// different ratios (TwoScreens.json); elsewhere it is skipped.

#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/qt/Conversions.h"
#include "tests/linux/unit/Controls.h"
#include "tests/linux/unit/PixelChecks.h"
#include "tests/linux/unit/ProgramFixture.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace korimbo {

using namespace qt;

namespace {

constexpr int WaitMs = 20000;

class ShowScale : public ProgramFixture {
protected:
    frmScreensaverWindow& show = forms.Screensaver();

    // The window as the screen shows it, read from its backing store.
    QImage onScreen()
    {
        QPaintDevice* device = show.backingStore()->paintDevice();
        return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ShowScale, TheSceneFollowsTheWindowToAScreenOfAnotherRatio)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
        GTEST_SKIP() << "needs two screens of different device pixel ratios";
    QScreen* primary = QGuiApplication::primaryScreen();
    QScreen* other = screens[0] == primary ? screens[1] : screens[0];
    sys->screenPixels = FromQt(primary->size());
    show.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show, WaitMs));
    EXPECT_EQ(primary->devicePixelRatio(), scene(show).Scale());

    show.windowHandle()->setScreen(other);
    ASSERT_EQ(other->devicePixelRatio(), show.devicePixelRatio());
    EXPECT_EQ(other->devicePixelRatio(), scene(show).Scale()) << "laid out again for the other screen";
    EXPECT_TRUE(QTest::qWaitFor([this] { return onScreen() == paintedAfresh(show); }, WaitMs))
        << "painted again at the other ratio: " << differences(onScreen(), paintedAfresh(show));
}

}

}
