/*
 * Holds the program's three windows, the screen saver, the settings and the preview, each made on
 * its first request and kept until UnloadAll. Hosted modes always get the fixed refusal.
 * AnyWindowShown tells the entry point whether any window is up to run a message loop for.
 */
#include "windows/Win32Forms.h"

#include "windows/frmConfig/frmConfigWindow.h"
#include "windows/frmPreview/frmPreviewWindow.h"
#include "windows/frmScreensaver/frmScreensaverWindow.h"
#include "windows/platform/WindowHandle.h"

#include <string_view>

namespace korimbo::win32 {

namespace {

// A host of screen savers that names its window exists on X11 only.
constexpr std::string_view HostedModesRefused
    = "--root and --window-id name X11 windows; on Windows use /s, /c or /p <window>";

}

Win32Forms::Win32Forms() = default;

Win32Forms::~Win32Forms() = default;

void Win32Forms::ShowScreensaver()
{
    if (!m_show)
        m_show = std::make_unique<frmScreensaverWindow>();
    m_show->Show();
}

void Win32Forms::ShowConfig()
{
    if (!m_config)
        m_config = std::make_unique<frmConfigWindow>();
    m_config->Show();
}

core::WindowId Win32Forms::LoadPreview()
{
    if (!m_preview)
        m_preview = std::make_unique<frmPreviewWindow>();
    // The preview's HWND, converted to the id that the core logic passes around.
    return FromSystem(m_preview->hwnd());
}

// Dereferences the preview unchecked, so LoadPreview must come first.
void Win32Forms::LimitPreview(core::Size limit) { m_preview->limit(limit); }

std::optional<std::string> Win32Forms::HostedRefusal() { return std::string(HostedModesRefused); }

core::WindowId Win32Forms::LoadHosted() { return 0; }

void Win32Forms::StartHosted(core::Size) { }

bool Win32Forms::AnyWindowShown()
{
    // A window counts only when it has been made, has a handle and is visible.
    const auto shown = [](::HWND window) { return window && ::IsWindowVisible(window); };
    return (m_show && shown(m_show->hwnd())) || (m_config && shown(m_config->hwnd()))
        || (m_preview && shown(m_preview->hwnd()));
}

void Win32Forms::UnloadAll()
{
    // Destroys the screen saver, then the settings, then the preview.
    m_show.reset();
    m_config.reset();
    m_preview.reset();
}

}
