/*
 * Owns each Qt window in its own slot of a tuple, makes it lazily through load and destroys it
 * through unload, and answers the core's window requests by forwarding them to those windows. The
 * screensaver window gets a callback that reaches the backgrounds through BG(), so frmBG is made
 * only when a picture is first asked for. The hosted window gets this object as its HostedShow,
 * whose two methods lead back to the screensaver window. UnloadAll resets the slots in a fixed
 * order, and the destructor runs it too.
 */
#include "linux/QtForms.h"

#include "linux/frmBG/frmBG.h"
#include "linux/frmConfig/frmConfigWindow.h"
#include "linux/frmHosted/frmHostedWindow.h"
#include "linux/frmPreview/frmPreviewWindow.h"
#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/qt/Conversions.h"

#include <QApplication>

#include <algorithm>
#include <utility>

namespace korimbo::qt {

QtForms::QtForms() = default;

QtForms::~QtForms() { UnloadAll(); }

template <class Form, class... Arguments>
Form& QtForms::load(Arguments&&... arguments)
{
    // std::get by type needs each Form to appear exactly once in m_forms; a later call returns the
    // existing window and ignores its arguments.
    auto& form = std::get<std::unique_ptr<Form>>(m_forms);
    if (!form)
        form = std::make_unique<Form>(std::forward<Arguments>(arguments)...);
    return *form;
}

template <class Form>
void QtForms::unload()
{
    std::get<std::unique_ptr<Form>>(m_forms).reset();
}

frmScreensaverWindow& QtForms::Screensaver()
{
    // The lambda captures this rather than the background holder, so frmBG is loaded only on the
    // first call, and is made anew after an UnloadAll.
    return load<frmScreensaverWindow>([this](int index) { return BG().Tavik(index); });
}

// The cast picks the private HostedShow base, whose ShowWindow and ShowInside forward to the
// screensaver window.
frmHostedWindow& QtForms::Hosted() { return load<frmHostedWindow>(static_cast<HostedShow&>(*this)); }

frmConfigWindow& QtForms::Config() { return load<frmConfigWindow>(); }

frmPreviewWindow& QtForms::Preview() { return load<frmPreviewWindow>(); }

frmBG& QtForms::BG() { return load<frmBG>(); }

void QtForms::ShowScreensaver() { Screensaver().Show(); }

void QtForms::ShowConfig() { Config().Show(); }

core::WindowId QtForms::LoadPreview() { return Preview().winId(); }

void QtForms::LimitPreview(core::Size limit) { Preview().setMaximumSize(ToQt(limit)); }

std::optional<std::string> QtForms::HostedRefusal() { return std::nullopt; }

core::WindowId QtForms::LoadHosted() { return Hosted().winId(); }

void QtForms::StartHosted(core::Size area) { Hosted().StartShow(ToQt(area)); }

QWidget& QtForms::ShowWindow() { return Screensaver(); }

void QtForms::ShowInside(QSize area) { Screensaver().ShowInside(area); }

bool QtForms::AnyWindowShown()
{
    const auto windows = QApplication::topLevelWidgets();
    // Every top-level widget Qt knows counts here, including windows not made by this object; an
    // empty list gives false.
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) { return window->isVisible(); });
}

// The show goes before the view that holds it inside a host's window, and
// its backgrounds after it.
void QtForms::UnloadAll()
{
    unload<frmScreensaverWindow>();
    unload<frmHostedWindow>();
    unload<frmConfigWindow>();
    unload<frmPreviewWindow>();
    unload<frmBG>();
}

}
