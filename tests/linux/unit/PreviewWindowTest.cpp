/*
 * Checks how the preview window draws and that it ignores input. The first test resizes the window
 * over several areas, some smaller and some larger than the 153x113 picture. Each pixel must be
 * either the picture's own pixel at the same spot, clipped at the window's edge, or the palette's
 * window colour beyond the picture. The second test sends clicks, moves and keys, including Escape
 * and Alt+F4, to the shown window. It then expects the window still loaded, visible, the same size
 * and the same pixels, with no platform calls.
 */
#include "linux/frmPreview/frmPreviewWindow.h"
#include "tests/linux/unit/ProgramFixture.h"

#include <QTest>

namespace korimbo {

using namespace qt;

namespace {

using PreviewWindow = ProgramFixture;

const QString PicturePath = QStringLiteral(":/assets/Preview.jpg");

// Both the grab and the picture are converted to RGB32, so pixel values compare directly.
QImage shown(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST_F(PreviewWindow, PictureAtItsOwnSizeInTheTopLeftCornerAndTheBackgroundBeyond)
{
    const QImage picture = QImage(PicturePath).convertToFormat(QImage::Format_RGB32);
    // Because the picture is 153x113, the 152x112 row cuts off exactly one column and one row.
    ASSERT_EQ(QSize(153, 113), picture.size());
    struct Row {
        const char* name;
        QSize area;
    };
    const Row rows[] = {
        { "smaller: the last column and row cut off", { 152, 112 } },
        { "exactly the picture", { 153, 113 } },
        { "larger: the background shows", { 200, 150 } },
        { "narrow and tall", { 40, 130 } },
    };
    frmPreviewWindow& preview = forms.Preview();
    // The palette's Window colour is what must fill everything outside the picture.
    const QRgb background = preview.palette().color(QPalette::Window).rgb();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        preview.resize(row.area);
        const QImage image = shown(preview);
        ASSERT_EQ(row.area, image.size());
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // For the 40x130 row, x below 40 is always inside the picture's width, but rows
                // 113 to 129 lie below it and must be background.
                const bool onPicture = x < picture.width() && y < picture.height();
                wrong += image.pixel(x, y) != (onPicture ? picture.pixel(x, y) : background);
            }
        }
        EXPECT_EQ(0, wrong) << "pixels that are neither the picture in place nor the background";
    }
}

TEST_F(PreviewWindow, InputChangesNothing)
{
    frmPreviewWindow& preview = forms.Preview();
    preview.resize(152, 112);
    preview.show();
    // Waits for the window to be exposed, so that before shows it as painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const QImage before = shown(preview);
    const QPoint middle = preview.rect().center();

    QTest::mouseMove(preview.windowHandle(), middle);
    QTest::mouseClick(&preview, Qt::LeftButton, {}, middle);
    QTest::mouseClick(&preview, Qt::RightButton, {}, middle);
    QTest::mouseDClick(preview.windowHandle(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(preview.windowHandle(), QPoint(5, 5));
    for (const Qt::Key key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_A, Qt::Key_F4 })
        QTest::keyClick(&preview, key);
    QTest::keyClick(&preview, Qt::Key_F4, Qt::AltModifier);

    EXPECT_TRUE(forms.IsLoaded<frmPreviewWindow>());
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(QSize(152, 112), preview.size());
    EXPECT_EQ(before, shown(preview));
    // An empty call list means no input reached the platform's desktop services.
    EXPECT_TRUE(sys->calls.empty()) << sys->callList();
}

}

}
