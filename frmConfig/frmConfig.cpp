/*
 * The settings dialog as a Qt widget. It builds its controls at the layout's fixed positions and
 * loads the Music option into a three-state check box. OK stores the option and ends the program,
 * Cancel ends it unchanged, and the link label opens the web page through the system's shell. Each
 * button and link signal runs its handler through RunHandler. Show loads the setting, centres the
 * framed window, focuses OK, then hides the window from the taskbar and activates it.
 */
#include "frmConfig/frmConfig.h"

#include "core/NumericText.h"
#include "core/SSaver1.h"
#include "frmConfig/CaptionFrame.h"
#include "frmConfig/CheckBox.h"
#include "core/ConfigLayout.h"
#include "platform/Desktop.h"
#include "frmConfig/LinkLabel.h"
#include "qt/CoreTypes.h"

#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

using namespace ConfigLayout;

namespace {

const QString Caption = QStringLiteral(" Korimbo Screensaver - Options");
const QString Credits = QStringLiteral(
    "Korimbo Screensaver 1.0. Pictures, music and program by the Korimbo team; share it freely, unchanged.");
const QString ShownAddress = QStringLiteral("www.korimbo.example.org");
// What the link opens; the label shows a shorter form of the same page.
constexpr const char* WebAddress = "https://korimbo.example.org/";
const QString TrademarkNotice = QStringLiteral("Korimbo and Tavik are trademarks of the Korimbo team.");

// CustomizeWindowHint keeps only the decorations these flags name: a title, the system menu and a
// close button, with no minimize or maximize.
constexpr auto WindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
// The link cursor's hot spot is its picture's top-left corner.
constexpr int LinkHotSpotX = 0;
constexpr int LinkHotSpotY = 0;

// The label keeps its layout box and wraps long text within it rather than growing.
QLabel* wrappedLabel(const QString& text, const Box& box, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(ToQt(box.pixels()));
    return label;
}

QFont linkFont()
{
    QFont font(QString::fromLatin1(LinkFontFamily));
    font.setStyleHint(QFont::SansSerif);
    // Points go to pixels through twips, at 20 to a point and 15 to a pixel: a 9 point font is 180
    // twips, or 12 pixels.
    font.setPixelSize(Twips::ToPixels(LinkFontPoints * Twips::PerPoint));
    font.setWeight(QFont::Normal);
    font.setUnderline(true);
    return font;
}

}

frmConfig::frmConfig()
{
    setWindowFlags(WindowFlags);
    setWindowTitle(Caption);
    setWindowIcon(QIcon(QStringLiteral(":/assets/Korimbo.ico")));
    // The client size comes from the layout and cannot be changed by the user.
    setFixedSize(ToQt(ClientPixels()));
    buildControls();
    // Tab goes OK, picture, Cancel, check box. The picture is in the chain because its focus
    // policy is StrongFocus.
    setTabOrder(btnOK, Picture1);
    setTabOrder(Picture1, btnCancel);
    setTabOrder(btnCancel, chkPlaySound);

    // Signals reach the handlers only through RunHandler, as every handler of the program does.
    connect(btnOK, &QPushButton::clicked, this, [this] { SSaver1::RunHandler([this] { btnOK_Click(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SSaver1::RunHandler([this] { btnCancel_Click(); }); });
    connect(Label2, &LinkLabel::Click, this, [this] { SSaver1::RunHandler([this] { Label2_Click(); }); });
}

void frmConfig::buildControls()
{
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/assets/Logo.gif")));
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->setGeometry(ToQt(ConfigLayout::Picture1.pixels()));

    Frame1 = new CaptionFrame(QStringLiteral("Options"), ToQt(core::FromBgr(FrameCaptionColour)), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(ToQt(ConfigLayout::Frame1.pixels()));
    chkPlaySound = new CheckBox(QStringLiteral("Play music"), Frame1);
    chkPlaySound->setObjectName(QStringLiteral("chkPlaySound"));
    chkPlaySound->setGeometry(ToQt(ConfigLayout::chkPlaySound.pixels()));

    buildCopyrightNotice();

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Outside a QDialog a button takes Enter only when asked to.
    btnCancel->setAutoDefault(true);
    btnCancel->setGeometry(ToQt(ConfigLayout::btnCancel.pixels()));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setGeometry(ToQt(ConfigLayout::btnOK.pixels()));
}

void frmConfig::buildCopyrightNotice()
{
    Frame2 = new CaptionFrame(QStringLiteral("Copyright notice"), ToQt(core::FromBgr(FrameCaptionColour)), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(ToQt(ConfigLayout::Frame2.pixels()));

    Label1 = wrappedLabel(Credits, ConfigLayout::Label1, Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));

    Label3 = new QLabel(QStringLiteral("Internet:"), Frame2);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Label3 keeps the layout's corner but takes its text's size, so that the link can be placed
    // after it.
    Label3->move(ToQt(ConfigLayout::Label3.pixels()).topLeft());
    Label3->adjustSize();

    Label2 = new LinkLabel(ShownAddress, Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(linkFont());
    QPalette linkPalette = Label2->palette();
    linkPalette.setColor(QPalette::WindowText, ToQt(core::FromBgr(LinkColour)));
    Label2->setPalette(linkPalette);
    Label2->setCursor(QCursor(QPixmap(QStringLiteral(":/assets/Link.cur")), LinkHotSpotX, LinkHotSpotY));
    const QPoint linkAt = ToQt(ConfigLayout::Label2.pixels()).topLeft();
    // The link goes at its layout position, or further right when Label3 reaches past it. With
    // Label3's right edge at 60 and a gap of 4, the link starts at 65 at least.
    Label2->move(std::max(linkAt.x(), Label3->geometry().right() + 1 + LinkGapPixels), linkAt.y());
    Label2->adjustSize();

    Label5 = wrappedLabel(TrademarkNotice, ConfigLayout::Label5, Frame2);
    Label5->setObjectName(QStringLiteral("Label5"));
}

void frmConfig::Show()
{
    // The option is loaded before the window is placed or shown. It throws for a stored value that
    // the box cannot hold.
    Form_Load();
    centreOnScreen();
    btnOK->setFocus();
    show();
    platform::TheDesktop().HideFromTaskbar(*this);
    activateWindow();
}

// The whole window, frame included, is centred; the frame is known once the
// window exists, though a window manager may still add its own later.
void frmConfig::centreOnScreen()
{
    // create() makes the native window, which gives windowHandle() a window whose frame margins
    // can be read.
    create();
    // The frame margins add to the client size: 400 by 300 with 8 pixel sides and bottom and a 30
    // pixel title gives 416 by 338.
    const QSize outer = size().grownBy(windowHandle()->frameMargins());
    // The centre is taken within the screen's available area, and move places the frame's corner,
    // since a top-level widget's position includes its frame.
    move(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, outer, screen()->availableGeometry()).topLeft());
}

void frmConfig::Form_Load()
{
    chkPlaySound->SetValue(SSaver1::CInt(SSaver1::ReadSetting(SSaver1::DialogApplication,
        SSaver1::OptionsSection, SSaver1::MusicKey, SSaver1::MusicDefault)));
    chkPlaySound->setEnabled(true);
}

void frmConfig::btnOK_Click()
{
    if (chkPlaySound->Value() == CheckBox::Grayed)
        chkPlaySound->SetValue(CheckBox::Unchecked);
    // The value is written as decimal text, "0" or "1".
    SSaver1::WriteSetting(SSaver1::DialogApplication, SSaver1::OptionsSection, SSaver1::MusicKey,
        std::to_string(chkPlaySound->Value()));
    SSaver1::Sys().session.EndNow();
}

void frmConfig::btnCancel_Click() { SSaver1::Sys().session.EndNow(); }

void frmConfig::Label2_Click()
{
    // The shell opens the address with the dialog's window as owner and the program's folder as
    // working directory.
    SSaver1::Sys().link.ShellExecuteA(static_cast<platform::HWND>(winId()), "Open", WebAddress, "",
        SSaver1::Sys().session.AppPath(), platform::SW_SHOWNORMAL);
}

// Enter on a control that is not a button acts on the default button; a
// focused button takes Enter itself. Escape is bound to nothing.
void frmConfig::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
