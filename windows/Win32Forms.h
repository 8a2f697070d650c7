#pragma once

// The program's windows as Win32 windows, for start-up. Each is made on
// first use and lives until UnloadAll.

#include "core/Forms.h"

#include <memory>

namespace korimbo::win32 {

class frmConfigWindow;
class frmPreviewWindow;
class frmScreensaverWindow;

class Win32Forms final : public core::Forms {
public:
    Win32Forms();
    ~Win32Forms() override;

    void ShowScreensaver() override;
    void ShowConfig() override;
    core::WindowId LoadPreview() override;
    void LimitPreview(core::Size limit) override;
    // A host's window is an X11 one: refused here, so the two below are
    // never asked.
    std::optional<std::string> HostedRefusal() override;
    core::WindowId LoadHosted() override;
    void StartHosted(core::Size area) override;
    bool AnyWindowShown() override;
    void UnloadAll() override;

private:
    std::unique_ptr<frmScreensaverWindow> m_show;
    std::unique_ptr<frmConfigWindow> m_config;
    std::unique_ptr<frmPreviewWindow> m_preview;
};

}
