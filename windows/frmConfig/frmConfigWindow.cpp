#include "windows/frmConfig/frmConfigWindow.h"

#include "core/CheckBoxValue.h"
#include "core/ConfigTexts.h"
#include "core/RuntimeError.h"
#include "core/SSaver1.h"
#include "windows/frmConfig/ConfigControls.h"
#include "windows/gui/DialogKeys.h"
#include "windows/gui/Dpi.h"
#include "windows/platform/Utf16.h"
#include "windows/platform/WindowHandle.h"
#include "windows/resources/ResourceIds.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <utility>

namespace korimbo::win32 {

namespace {

constexpr wchar_t ClassName[] = L"KorimboConfig";
// Puts the default border right once the focus has moved.
constexpr UINT MarkDefaultMessage = WM_APP;
// Caption, system menu and close box; no sizing border, no minimize or
// maximize box.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// The controls that take the focus by number, in the order Tab takes them:
// a name of no control fails the build.
constexpr auto TabOrder = [] {
    std::array<ConfigControls::Id, core::ConfigLayout::TabOrder.size()> ids {};
    std::ranges::transform(core::ConfigLayout::TabOrder, ids.begin(), ConfigControls::Named);
    return ids;
}();

// The check box's states are the system's own numbers.
static_assert(BST_UNCHECKED == core::Unchecked && BST_CHECKED == core::Checked && BST_INDETERMINATE == core::Grayed);

RECT primaryWorkArea()
{
    MONITORINFO description {};
    description.cbSize = sizeof description;
    ::GetMonitorInfoW(::MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &description);
    return description.rcWork;
}

}

frmConfigWindow::frmConfigWindow()
{
    Picture logo = Picture::Decoded(IDR_LOGO);
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_STANDARD_CLASSES };
    ::InitCommonControlsEx(&controls);
    // Made on the primary monitor at its 96-dpi size, so that the first
    // layout is for that monitor's resolution.
    const RECT work = primaryWorkArea();
    const core::Size client = core::ConfigLayout::ClientPixels();
    create({ ClassName, 0, ::GetSysColorBrush(COLOR_BTNFACE), nullptr }, Style, 0,
        { work.left, work.top, work.left + client.width, work.top + client.height }, m_owner.hwnd(),
        ToUtf16(core::ConfigTexts::Caption).c_str());
    WithDialogKeys(hwnd());
    buildControls(std::move(logo));
    orderTabs();
    layout(DpiOf(hwnd()));
}

// The window goes while the fonts that its controls draw with are still
// there.
frmConfigWindow::~frmConfigWindow()
{
    m_unloading = true;
    if (hwnd())
        ::DestroyWindow(hwnd());
}

void frmConfigWindow::buildControls(Picture logo)
{
    // The push buttons and the logo report the focus coming and going.
    btnOK = control(WC_BUTTONW, core::ConfigTexts::OK, WS_TABSTOP | BS_DEFPUSHBUTTON | BS_NOTIFY, hwnd(),
        ConfigControls::btnOK);
    Picture1.emplace(hwnd(), ConfigControls::Picture1, std::move(logo),
        [this] { ::PostMessageW(hwnd(), MarkDefaultMessage, 0, 0); });
    btnCancel = control(WC_BUTTONW, core::ConfigTexts::Cancel, WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, hwnd(),
        ConfigControls::btnCancel);

    Frame1.emplace(hwnd(), ConfigControls::Frame1, ToUtf16(core::ConfigTexts::Options),
        core::ConfigLayout::FrameCaptionColour);
    chkPlaySound = control(WC_BUTTONW, core::ConfigTexts::PlayMusic, WS_TABSTOP | BS_3STATE, Frame1->hwnd(),
        ConfigControls::chkPlaySound);

    buildCopyrightNotice();
}

void frmConfigWindow::buildCopyrightNotice()
{
    Frame2.emplace(hwnd(), ConfigControls::Frame2, ToUtf16(core::ConfigTexts::CopyrightNotice),
        core::ConfigLayout::FrameCaptionColour);
    Label1 = control(
        WC_STATICW, core::ConfigTexts::Credits, SS_LEFT | SS_NOPREFIX, Frame2->hwnd(), ConfigControls::Label1);
    Label3 = control(WC_STATICW, core::ConfigTexts::Internet, SS_LEFTNOWORDWRAP | SS_NOPREFIX, Frame2->hwnd(),
        ConfigControls::Label3);
    Label2.emplace(Frame2->hwnd(), ConfigControls::Label2, ToUtf16(core::ConfigTexts::ShownAddress),
        core::ConfigLayout::LinkColour, [this] { core::RunHandler([this] { m_logic.Label2_Click(); }); });
    Label5 = control(WC_STATICW, core::ConfigTexts::TrademarkNotice, SS_LEFT | SS_NOPREFIX, Frame2->hwnd(),
        ConfigControls::Label5);
}

// Tab takes the dialog's children in their order, and a frame's controls
// where the frame stands: each control that takes the focus, or the frame
// around it, goes after the one before it.
void frmConfigWindow::orderTabs() const
{
    ::HWND previous = HWND_TOP;
    for (const ConfigControls::Id id : TabOrder) {
        const ::HWND next = childHolding(id);
        ::SetWindowPos(next, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = next;
    }
}

// The dialog's own child that is the control numbered `id` or holds it.
::HWND frmConfigWindow::childHolding(int id) const
{
    if (const ::HWND own = ::GetDlgItem(hwnd(), id))
        return own;
    for (const ::HWND frame : { Frame1->hwnd(), Frame2->hwnd() })
        if (::GetDlgItem(frame, id))
            return frame;
    throw core::RuntimeError::InternalError();
}

::HWND frmConfigWindow::control(const wchar_t* className, std::string_view text, DWORD style, ::HWND parent, int id) const
{
    const ::HWND made = ::CreateWindowExW(0, className, ToUtf16(text).c_str(), WS_CHILD | WS_VISIBLE | style,
        0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ProgramInstance(), nullptr);
    if (!made)
        throw core::RuntimeError::OutOfMemory();
    return made;
}

// The new fonts take over before the old ones go.
void frmConfigWindow::layout(UINT dpi)
{
    m_dpi = dpi;
    Font font(
        ToUtf16(core::ConfigLayout::DialogFontFamily).c_str(), core::ConfigLayout::DialogFontPoints, dpi, false);
    Font linkFont(
        ToUtf16(core::ConfigLayout::LinkFontFamily).c_str(), core::ConfigLayout::LinkFontPoints, dpi, true);
    for (const ::HWND standard : { btnOK, btnCancel, chkPlaySound, Label1, Label3, Label5 })
        ::SendMessageW(standard, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), TRUE);
    Frame1->setFont(font.handle(), dpi);
    Frame2->setFont(font.handle(), dpi);
    Label2->setFont(linkFont.handle());

    place(Picture1->hwnd(), core::ConfigLayout::Picture1);
    place(Frame1->hwnd(), core::ConfigLayout::Frame1);
    place(chkPlaySound, core::ConfigLayout::chkPlaySound);
    place(Frame2->hwnd(), core::ConfigLayout::Frame2);
    place(Label1, core::ConfigLayout::Label1);
    place(Label5, core::ConfigLayout::Label5);
    place(btnCancel, core::ConfigLayout::btnCancel);
    place(btnOK, core::ConfigLayout::btnOK);

    // "Internet:" and the link take their text's size, the link clear of
    // "Internet:" when the font is wider than the layout's.
    const SIZE caption = font.textSize(ToUtf16(core::ConfigTexts::Internet));
    const LONG captionLeft = pixels(core::ConfigLayout::Label3.left);
    ::SetWindowPos(Label3, nullptr, captionLeft, pixels(core::ConfigLayout::Label3.top), caption.cx, caption.cy,
        SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE link = linkFont.textSize(ToUtf16(core::ConfigTexts::ShownAddress));
    const int linkLeft = core::ConfigLayout::LinkLeft(captionLeft, caption.cx, static_cast<int>(dpi));
    ::SetWindowPos(Label2->hwnd(), nullptr, linkLeft, pixels(core::ConfigLayout::Label2.top), link.cx, link.cy,
        SWP_NOZORDER | SWP_NOACTIVATE);

    m_font = std::move(font);
    m_linkFont = std::move(linkFont);
    fitClientArea();
}

int frmConfigWindow::pixels(float twips) const { return TwipsToPixels(twips, m_dpi); }

void frmConfigWindow::place(::HWND control, const core::ConfigLayout::Box& box) const
{
    ::SetWindowPos(control, nullptr, pixels(box.left), pixels(box.top), pixels(box.width), pixels(box.height),
        SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame around the client area is the system's, at the window's own
// resolution: it is measured rather than computed.
void frmConfigWindow::fitClientArea()
{
    RECT outer;
    RECT inner;
    ::GetWindowRect(hwnd(), &outer);
    ::GetClientRect(hwnd(), &inner);
    const int width = pixels(core::ConfigLayout::ClientWidth) + (outer.right - outer.left) - inner.right;
    const int height = pixels(core::ConfigLayout::ClientHeight) + (outer.bottom - outer.top) - inner.bottom;
    ::SetWindowPos(hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The whole window, frame included.
void frmConfigWindow::centreOnPrimaryWorkArea()
{
    const RECT work = primaryWorkArea();
    RECT outer;
    ::GetWindowRect(hwnd(), &outer);
    const int left = work.left + ((work.right - work.left) - (outer.right - outer.left)) / 2;
    const int top = work.top + ((work.bottom - work.top) - (outer.bottom - outer.top)) / 2;
    ::SetWindowPos(hwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void frmConfigWindow::Show()
{
    m_logic.Form_Load();
    centreOnPrimaryWorkArea();
    m_focus = btnOK;
    ::ShowWindow(hwnd(), SW_SHOW);
    ::SetForegroundWindow(hwnd());
    ::SetFocus(btnOK);
}

void frmConfigWindow::command(int id, int code)
{
    switch (code) {
    case BN_SETFOCUS:
    case BN_KILLFOCUS:
        ::PostMessageW(hwnd(), MarkDefaultMessage, 0, 0);
        return;
    case BN_CLICKED:
        break;
    default:
        return;
    }
    switch (id) {
    case ConfigControls::btnOK:
        core::RunHandler([this] { m_logic.btnOK_Click(); });
        break;
    case ConfigControls::btnCancel:
        core::RunHandler([this] { m_logic.btnCancel_Click(); });
        break;
    // A three-state box of the system's own would cycle through grayed.
    case ConfigControls::chkPlaySound:
        core::RunHandler([this] { SetMusicValue(core::ClickedValue(MusicValue())); });
        break;
    default:
        break;
    }
}

// A push button with the focus is the default one, which Enter presses and
// which wears the default border; with the focus anywhere else OK is.
::HWND frmConfigWindow::defaultButton() const { return ::GetFocus() == btnCancel ? btnCancel : btnOK; }

// The dialog manager takes the border off every button as Tab moves the
// focus, and gives it back only to a push button: the message that calls
// this is posted, so that it comes after.
void frmConfigWindow::markDefault() const
{
    const ::HWND chosen = defaultButton();
    for (const ::HWND button : { btnOK, btnCancel })
        ::SendMessageW(button, BM_SETSTYLE, button == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

std::int16_t frmConfigWindow::MusicValue()
{
    return static_cast<std::int16_t>(::SendMessageW(chkPlaySound, BM_GETCHECK, 0, 0));
}

void frmConfigWindow::SetMusicValue(std::int16_t value)
{
    ::SendMessageW(chkPlaySound, BM_SETCHECK, static_cast<WPARAM>(core::CheckBoxValue(value)), 0);
}

void frmConfigWindow::EnableMusic() { ::EnableWindow(chkPlaySound, TRUE); }

core::WindowId frmConfigWindow::Handle() { return FromSystem(hwnd()); }

LRESULT frmConfigWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(::GetDlgCtrlID(defaultButton()), DC_HASDEFID);
    case MarkDefaultMessage:
        markDefault();
        return 0;
    // The focus leaves with the window and comes back to the same control.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const ::HWND focus = ::GetFocus();
            if (focus && ::IsChild(hwnd(), focus))
                m_focus = focus;
        } else {
            ::SetFocus(m_focus);
        }
        return 0;
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
            suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        core::RunHandler([this, wParam] { layout(HIWORD(wParam)); });
        return 0;
    }
    // Closing the dialog ends the program's message loop; unloading it
    // from code does not.
    case WM_DESTROY:
        WithoutDialogKeys(hwnd());
        if (!m_unloading)
            ::PostQuitMessage(0);
        return 0;
    default:
        return Window::handle(message, wParam, lParam);
    }
}

}
