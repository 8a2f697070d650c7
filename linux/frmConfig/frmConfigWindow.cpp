/*
 * Builds the settings dialog by hand from the core layout's twips boxes converted to pixels, names
 * each control as the core's handlers do, and then chains the tab order from the layout's list of
 * names. Button and link signals reach the core frmConfig logic through core::RunHandler, and the
 * logic reads and writes the music box through the ConfigView overrides near the end. Show runs
 * the logic's load step before it centres and shows the window, and it keeps the window off the
 * taskbar.
 */
#include "linux/frmConfig/frmConfigWindow.h"

#include "core/ConfigTexts.h"
#include "core/SSaver1.h"
#include "linux/frmConfig/CaptionFrame.h"
#include "linux/frmConfig/CheckBox.h"
#include "core/ConfigLayout.h"
#include "linux/platform/Desktop.h"
#include "linux/frmConfig/LinkLabel.h"
#include "linux/qt/Conversions.h"

#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <string_view>

namespace korimbo::qt {

using namespace core::ConfigLayout;

namespace {

// A fixed-size dialog with a title, a system menu and a close button; no minimise or maximise
// hints are given.
constexpr auto WindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
// The link cursor's hot spot is its picture's top-left corner.
constexpr int LinkHotSpotX = 0;
constexpr int LinkHotSpotY = 0;

// The box fixes both the width and the height, so the text wraps at the box's width.
QLabel* wrappedLabel(std::string_view text, const Box& box, QWidget* parent)
{
    auto* label = new QLabel(ToQt(text), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(ToQt(box.pixels()));
    return label;
}

// The size goes from points to twips (points times PerPoint) and then to pixels, and is set as a
// pixel size, so the link does not follow the default font's size.
QFont linkFont()
{
    QFont font(QString::fromLatin1(LinkFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(core::Twips::ToPixels(LinkFontPoints * core::Twips::PerPoint));
    font.setWeight(QFont::Normal);
    font.setUnderline(true);
    return font;
}

}

// The controls must exist before orderTabs and the connects, which use the member pointers and the
// object names.
frmConfigWindow::frmConfigWindow()
{
    setWindowFlags(WindowFlags);
    setWindowTitle(ToQt(core::ConfigTexts::Caption));
    setWindowIcon(QIcon(QStringLiteral(":/assets/Korimbo.ico")));
    setFixedSize(ToQt(ClientPixels()));
    buildControls();
    orderTabs();

    connect(btnOK, &QPushButton::clicked, this, [this] { core::RunHandler([this] { m_logic.btnOK_Click(); }); });
    connect(
        btnCancel, &QPushButton::clicked, this, [this] { core::RunHandler([this] { m_logic.btnCancel_Click(); }); });
    connect(Label2, &LinkLabel::Click, this, [this] { core::RunHandler([this] { m_logic.Label2_Click(); }); });
}

void frmConfigWindow::buildControls()
{
    Picture1 = new QLabel(this);
    // Object names must match those in the layout's TabOrder, because orderTabs finds each control
    // by that name.
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/assets/Logo.gif")));
    // StrongFocus lets the logo take part in the tab chain even though it is only a picture.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->setGeometry(ToQt(core::ConfigLayout::Picture1.pixels()));

    Frame1 = new CaptionFrame(ToQt(core::ConfigTexts::Options), ToQt(core::FromBgr(FrameCaptionColour)), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(ToQt(core::ConfigLayout::Frame1.pixels()));
    // The check box is a child of the frame, so its box is in the frame's coordinates, not the
    // window's.
    chkPlaySound = new CheckBox(ToQt(core::ConfigTexts::PlayMusic), Frame1);
    chkPlaySound->setObjectName(QStringLiteral("chkPlaySound"));
    chkPlaySound->setGeometry(ToQt(core::ConfigLayout::chkPlaySound.pixels()));

    buildCopyrightNotice();

    btnCancel = new QPushButton(ToQt(core::ConfigTexts::Cancel), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Outside a QDialog a button takes Enter only when asked to.
    btnCancel->setAutoDefault(true);
    btnCancel->setGeometry(ToQt(core::ConfigLayout::btnCancel.pixels()));
    btnOK = new QPushButton(ToQt(core::ConfigTexts::OK), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setGeometry(ToQt(core::ConfigLayout::btnOK.pixels()));
}

void frmConfigWindow::buildCopyrightNotice()
{
    Frame2 = new CaptionFrame(ToQt(core::ConfigTexts::CopyrightNotice), ToQt(core::FromBgr(FrameCaptionColour)), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(ToQt(core::ConfigLayout::Frame2.pixels()));

    Label1 = wrappedLabel(core::ConfigTexts::Credits, core::ConfigLayout::Label1, Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));

    Label3 = new QLabel(ToQt(core::ConfigTexts::Internet), Frame2);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Only the box's top-left is used, and adjustSize then fits the label to its text. The link's
    // left edge below is computed from the resulting x and width, so this order is required.
    Label3->move(ToQt(core::ConfigLayout::Label3.pixels()).topLeft());
    Label3->adjustSize();

    Label2 = new LinkLabel(ToQt(core::ConfigTexts::ShownAddress), Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(linkFont());
    QPalette linkPalette = Label2->palette();
    linkPalette.setColor(QPalette::WindowText, ToQt(core::FromBgr(LinkColour)));
    Label2->setPalette(linkPalette);
    Label2->setCursor(QCursor(QPixmap(QStringLiteral(":/assets/Link.cur")), LinkHotSpotX, LinkHotSpotY));
    // Qt's pixels are those at 96 dpi.
    Label2->move(LinkLeft(Label3->x(), Label3->width(), core::Twips::BaseDpi), core::ConfigLayout::Label2.pixels().top);
    Label2->adjustSize();

    Label5 = wrappedLabel(core::ConfigTexts::TrademarkNotice, core::ConfigLayout::Label5, Frame2);
    Label5->setObjectName(QStringLiteral("Label5"));
}

void frmConfigWindow::orderTabs()
{
    QWidget* previous = nullptr;
    // Each name is linked to the one before it, so names A, B, C give A→B and B→C; the first name
    // only starts the chain.
    for (const std::string_view name : TabOrder) {
        QWidget* next = findChild<QWidget*>(ToQt(name));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
}

void frmConfigWindow::Show()
{
    // The load step runs before anything is shown, so whatever it sets on the controls is in place
    // before the window appears.
    m_logic.Form_Load();
    centreOnScreen();
    btnOK->setFocus();
    show();
    TheDesktop().HideFromTaskbar(*this);
    activateWindow();
}

// The whole window, frame included, is centred; the frame is known once the
// window exists, though a window manager may still add its own later.
void frmConfigWindow::centreOnScreen()
{
    // create() makes the native window now, so windowHandle() is non-null and its frame margins
    // can be read before the first show.
    create();
    const QSize outer = size().grownBy(windowHandle()->frameMargins());
    // Example: an outer size of 400×300 on an available area of 1920×1040 at origin (0, 0) gives a
    // top-left of (760, 370).
    move(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, outer, screen()->availableGeometry()).topLeft());
}

std::int16_t frmConfigWindow::MusicValue() { return chkPlaySound->Value(); }

void frmConfigWindow::SetMusicValue(std::int16_t value) { chkPlaySound->SetValue(value); }

void frmConfigWindow::EnableMusic() { chkPlaySound->setEnabled(true); }

core::WindowId frmConfigWindow::Handle() { return winId(); }

// Enter on a control that is not a button acts on the default button; a
// focused button takes Enter itself. Escape is bound to nothing.
void frmConfigWindow::keyPressEvent(QKeyEvent* event)
{
    // Both the main Return key and the keypad Enter click OK, which emits clicked and so runs
    // btnOK_Click through RunHandler.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}
