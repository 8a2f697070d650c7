#pragma once

// The program's windows as Qt widgets, for start-up. Each is made on first
// use and lives until UnloadAll; the next use makes a new one. A window that
// needs another is handed what it needs of it here, when it is made.
//
// No window is destroyed by exit(): the toolkit ends the process that way
// when the X connection breaks, and a window destroyed after its toolkit has
// gone crashes. So the owner lives in main(), which unloads every window
// while the toolkit lives; destroying the owner unloads what is left.

#include "core/Forms.h"
#include "linux/frmHosted/HostedShow.h"

#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace korimbo::qt {

class frmBG;
class frmConfigWindow;
class frmHostedWindow;
class frmPreviewWindow;
class frmScreensaverWindow;

class QtForms final : public core::Forms, private HostedShow {
public:
    QtForms();
    ~QtForms() override;

    void ShowScreensaver() override;
    void ShowConfig() override;
    core::WindowId LoadPreview() override;
    void LimitPreview(core::Size limit) override;
    // X11 windows of other programs take the show.
    std::optional<std::string> HostedRefusal() override;
    core::WindowId LoadHosted() override;
    void StartHosted(core::Size area) override;
    bool AnyWindowShown() override;
    void UnloadAll() override;

    // Each window, made on first use.
    frmScreensaverWindow& Screensaver();
    frmHostedWindow& Hosted();
    frmConfigWindow& Config();
    frmPreviewWindow& Preview();
    // The show's backgrounds, never shown: the show's first change of
    // picture makes them.
    frmBG& BG();

    // Whether `Form`'s window exists; asking makes none.
    template <class Form>
    bool IsLoaded() const
    {
        return std::get<std::unique_ptr<Form>>(m_forms) != nullptr;
    }

private:
    template <class Form, class... Arguments>
    Form& load(Arguments&&... arguments);
    template <class Form>
    void unload();

    QWidget& ShowWindow() override;
    void ShowInside(QSize area) override;

    std::tuple<std::unique_ptr<frmScreensaverWindow>, std::unique_ptr<frmHostedWindow>, std::unique_ptr<frmConfigWindow>,
        std::unique_ptr<frmPreviewWindow>, std::unique_ptr<frmBG>>
        m_forms;
};

}
