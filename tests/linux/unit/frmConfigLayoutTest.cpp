/*
 * Opens the options dialog through ConfigFixture and checks its outward form: its size, flags and
 * place on the screen, where each control stands and in which parent, the focus order, the default
 * button, and how the link and the frame captions look. Geometry is checked in whole pixels
 * relative to each control's parent. The tab order is read from core::ConfigLayout::TabOrder, and
 * the Tab and Back-tab walks are built from that list.
 */
#include "core/ConfigLayout.h"
#include "tests/linux/unit/ConfigFixture.h"

#include <QGroupBox>
#include <QScreen>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace korimbo {

using namespace qt;

namespace {

using ConfigWindow = ConfigFixture;

TEST_F(ConfigWindow, FixedCentredDialogWithoutMinimiseOrMaximise)
{
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(QStringLiteral(" Korimbo Screensaver - Options"), dialog->windowTitle());
    EXPECT_EQ(QSize(280, 377), dialog->size());
    // Equal minimum and maximum sizes are what hold the dialog at 280 by 377 pixels.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());

    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_EQ(Qt::Dialog, dialog->windowType());
    for (const Qt::WindowType present : { Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
             Qt::MSWindowsFixedSizeDialogHint, Qt::CustomizeWindowHint })
        EXPECT_TRUE(flags.testFlag(present)) << present;
    // CustomizeWindowHint, required above, lets the listed hints rather than the platform's
    // defaults decide which buttons show, so minimise and maximise must be absent.
    for (const Qt::WindowType absent : { Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint })
        EXPECT_FALSE(flags.testFlag(absent)) << absent;

    const QPoint screenCentre = dialog->screen()->availableGeometry().center();
    const QPoint offset = dialog->frameGeometry().center() - screenCentre;
    // Centring may round by a pixel when a size is odd, so an offset of one pixel in x or in y is
    // allowed, not in both.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
    EXPECT_TRUE(dialog->windowIcon().availableSizes().contains(QSize(48, 48)));
    // Opening the dialog must record HideFromTaskbar in sys->calls, once, and no other call.
    EXPECT_EQ(std::vector<std::string> { "HideFromTaskbar" }, sys->calls);
}

TEST_F(ConfigWindow, ControlsStandWhereTheirTwipsSay)
{
    struct Row {
        const char* name;
        const char* container;
        QRect pixels;
    };
    // Rectangles are x, y, width and height in pixels, relative to the container; a null container
    // means the dialog itself.
    const Row rows[] = {
        { "Picture1", nullptr, { 2, 6, 273, 151 } },
        { "Frame1", nullptr, { 3, 159, 273, 41 } },
        { "chkPlaySound", "Frame1", { 9, 17, 107, 14 } },
        { "Frame2", nullptr, { 3, 203, 273, 142 } },
        { "Label1", "Frame2", { 9, 16, 239, 46 } },
        { "Label5", "Frame2", { 9, 105, 242, 28 } },
        { "btnCancel", nullptr, { 121, 348, 76, 26 } },
        { "btnOK", nullptr, { 200, 348, 76, 26 } },
    };
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* control = dialog->findChild<QWidget*>(QString::fromLatin1(row.name));
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(row.pixels, control->geometry());
        // The cast gives both branches of the conditional the common type QObject*, so the parent
        // is compared by address either way.
        const QObject* container = row.container ? dialog->findChild<QWidget*>(QString::fromLatin1(row.container))
                                                 : static_cast<QObject*>(dialog);
        EXPECT_EQ(container, control->parent());
    }
}

TEST_F(ConfigWindow, TheLinkStandsRightOfItsCaptionOnOneLine)
{
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    const QRect caption = Label3(*dialog)->geometry();
    const QRect link = Label2(*dialog)->geometry();
    EXPECT_EQ(QPoint(9, 65), caption.topLeft());
    EXPECT_EQ(65, link.top());
    // The link starts at x 52 or later and past the caption's last pixel, so the two never
    // overlap, whatever width the caption's text takes.
    EXPECT_GE(link.left(), 52);
    EXPECT_GT(link.left(), caption.right());
    for (const QLabel* label : std::initializer_list<const QLabel*> { Label3(*dialog), Label2(*dialog) }) {
        EXPECT_EQ(label->sizeHint(), label->size()) << "sizes itself to its text";
        EXPECT_EQ(Frame2(*dialog), label->parent());
    }
    EXPECT_LE(link.right(), Frame2(*dialog)->width()) << "the link fits in its frame";
}

TEST_F(ConfigWindow, TheLogoFillsASunkenBox)
{
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    const QLabel& picture = *Picture1(*dialog);
    // The 269 by 147 pixmap plus a 2-pixel frame on each side makes the 273 by 151 box that
    // Picture1's row gives in the geometry test.
    EXPECT_EQ(QSize(269, 147), picture.pixmap().size());
    EXPECT_EQ(2, picture.frameWidth());
    EXPECT_EQ(QFrame::Sunken, picture.frameShadow());
    EXPECT_EQ(picture.pixmap().size(), picture.contentsRect().size());
}

TEST_F(ConfigWindow, FocusStartsOnOkAndTabsThroughLogoCancelAndMusic)
{
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(btnOK(*dialog), QApplication::focusWidget());
    ASSERT_EQ("btnOK", core::ConfigLayout::TabOrder.front());
    // Round from the control after OK back to OK.
    std::vector<QWidget*> forward;
    for (const std::string_view name : core::ConfigLayout::TabOrder) {
        forward.push_back(&control<QWidget>(*dialog, std::string(name).c_str()));
        ASSERT_NE(nullptr, forward.back());
    }
    // After the rotation the list holds the controls in the order Tab reaches them from OK, ending
    // on OK: a TabOrder of OK, A and B becomes A, B, OK.
    std::rotate(forward.begin(), forward.begin() + 1, forward.end());
    for (QWidget* next : forward) {
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(next, QApplication::focusWidget()) << next->objectName().toStdString();
    }
    // Focus is back on OK, so Back-tab must visit the list backwards from the control before OK
    // down to the first: B then A in the example above.
    for (auto previous = forward.rbegin() + 1; previous != forward.rend(); ++previous) {
        pressKey(Qt::Key_Backtab);
        EXPECT_EQ(*previous, QApplication::focusWidget()) << (*previous)->objectName().toStdString();
    }
    // Frames and labels must take no focus, or Tab would stop on them between the listed controls.
    for (const QWidget* still : std::initializer_list<const QWidget*> { Frame1(*dialog), Frame2(*dialog), Label1Of(*dialog),
             Label2(*dialog), Label3(*dialog), Label5(*dialog) })
        EXPECT_EQ(Qt::NoFocus, still->focusPolicy()) << still->objectName().toStdString();
}

TEST_F(ConfigWindow, OkIsTheOnlyDefaultButton)
{
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(btnOK(*dialog)->isDefault());
    EXPECT_FALSE(btnCancel(*dialog)->isDefault());
    EXPECT_EQ(QStringLiteral("OK"), btnOK(*dialog)->text());
    EXPECT_EQ(QStringLiteral("Cancel"), btnCancel(*dialog)->text());
    EXPECT_EQ(QStringLiteral("Play music"), chkPlaySound(*dialog)->text());
    EXPECT_TRUE(chkPlaySound(*dialog)->isTristate());
}

TEST_F(ConfigWindow, TheLinkLooksLikeOne)
{
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    const QLabel& link = *Label2(*dialog);
    EXPECT_EQ(QStringLiteral("MS Sans Serif"), link.font().family());
    EXPECT_EQ(QFont::SansSerif, link.font().styleHint());
    EXPECT_EQ(11, link.font().pixelSize()) << "8.25 points at 20 twips a point, 15 a pixel";
    EXPECT_TRUE(link.font().underline());
    EXPECT_EQ(QFont::Normal, link.font().weight());
    EXPECT_EQ(QColor(0, 0, 255), link.palette().color(QPalette::WindowText));
    EXPECT_NE(QColor(0, 0, 255), Label3(*dialog)->palette().color(QPalette::WindowText));

    // A 32 by 32 bitmap cursor with its hot spot at the top left, not one of Qt's standard shapes.
    EXPECT_EQ(Qt::BitmapCursor, link.cursor().shape());
    EXPECT_EQ(QPoint(0, 0), link.cursor().hotSpot());
    EXPECT_EQ(QSize(32, 32), link.cursor().pixmap().size());
}

// The caption's colour is seen in the frame's own drawing: its darkest pixel,
// where the glyphs cover it fully. The controls inside keep the window's text
// colour.
TEST_F(ConfigWindow, FrameCaptionsAreDarkRed)
{
    frmConfigWindow* dialog = openSettings();
    ASSERT_NE(nullptr, dialog);
    const QColor darkRed(64, 0, 0);
    for (CaptionFrame* frame : { Frame1(*dialog), Frame2(*dialog) }) {
        SCOPED_TRACE(frame->title().toStdString());
        const QImage image = frame->grab().toImage();
        const QRect caption = frame->captionRect();
        // Starting from white, each darker pixel in the caption's rectangle replaces the darkest
        // so far, so the loop ends on the pixel of least lightness, where the glyphs cover it
        // fully.
        QColor darkest = Qt::white;
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                if (image.pixelColor(x, y).lightness() < darkest.lightness())
                    darkest = image.pixelColor(x, y);
        EXPECT_EQ(darkRed, darkest);
        // The frame's palette keeps another text colour, so the dark red comes from the caption's
        // own drawing and is not passed on to the controls inside, as the next two checks confirm.
        EXPECT_NE(darkRed, frame->palette().color(QPalette::WindowText));
    }
    EXPECT_NE(darkRed, chkPlaySound(*dialog)->palette().color(QPalette::WindowText));
    EXPECT_NE(darkRed, Label1Of(*dialog)->palette().color(QPalette::WindowText));
    EXPECT_EQ(QStringLiteral("Options"), Frame1(*dialog)->title());
    EXPECT_EQ(QStringLiteral("Copyright notice"), Frame2(*dialog)->title());
}

}

}
