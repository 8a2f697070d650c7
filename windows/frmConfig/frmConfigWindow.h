#pragma once

// The settings dialog's window: the Music option, the credits and the web
// link, laid out in twips at the resolution of the monitor it stands on. A
// fixed dialog-like window kept off the task bar, with a dialog's keyboard.
// It shows what the dialog's logic decides and forwards its events there.

#include "core/ConfigLayout.h"
#include "core/frmConfig.h"
#include "windows/frmConfig/CaptionFrame.h"
#include "windows/frmConfig/LinkLabel.h"
#include "windows/frmConfig/FramedPicture.h"
#include "windows/gui/Font.h"
#include "windows/gui/HiddenOwner.h"
#include "windows/gui/Window.h"

#include <optional>
#include <string_view>

namespace korimbo::win32 {

class frmConfigWindow final : public Window, private core::ConfigView {
public:
    // Makes the dialog, hidden. Throws RuntimeError when the logo is no
    // picture or the system makes no window.
    frmConfigWindow();
    ~frmConfigWindow() override;

    // Runs the load step, then shows the dialog centred on the primary
    // monitor's work area without waiting for it, active, with the focus on
    // OK. A load step that fails leaves the dialog hidden.
    void Show();

private:
    void buildControls(Picture logo);
    void buildCopyrightNotice();
    void orderTabs() const;
    ::HWND childHolding(int id) const;
    ::HWND control(const wchar_t* className, std::string_view text, DWORD style, ::HWND parent, int id) const;
    // Fonts, places and the client area's size for `dpi`.
    void layout(UINT dpi);
    int pixels(float twips) const;
    void place(::HWND control, const core::ConfigLayout::Box& box) const;
    void fitClientArea();
    void centreOnPrimaryWorkArea();
    void command(int id, int code);
    ::HWND defaultButton() const;
    void markDefault() const;

    std::int16_t MusicValue() override;
    void SetMusicValue(std::int16_t value) override;
    void EnableMusic() override;
    core::WindowId Handle() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // First, so that it goes last: the window it owns goes before it.
    HiddenOwner m_owner;
    UINT m_dpi = 0;
    // The dialog's font and the link's, at m_dpi.
    std::optional<Font> m_font;
    std::optional<Font> m_linkFont;

    // The controls, by the names the dialog's handlers use.
    // The logo.
    std::optional<FramedPicture> Picture1;
    // "Options", around the music check box.
    std::optional<CaptionFrame> Frame1;
    ::HWND chkPlaySound = nullptr;
    // "Copyright notice", around the labels below.
    std::optional<CaptionFrame> Frame2;
    // The credits.
    ::HWND Label1 = nullptr;
    // "Internet:", before the link.
    ::HWND Label3 = nullptr;
    // The web link.
    std::optional<LinkLabel> Label2;
    // The trademark notice.
    ::HWND Label5 = nullptr;
    ::HWND btnCancel = nullptr;
    ::HWND btnOK = nullptr;

    // The control that had the focus when the window was last deactivated.
    ::HWND m_focus = nullptr;
    // Set while the object destroys its window.
    bool m_unloading = false;

    core::frmConfig m_logic { *this };
};

}
