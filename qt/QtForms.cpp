/*
 * Routes the core's form requests to each Qt form's single instance: showing it, handing out its
 * native id as a handle, capping the preview's size, starting the hosted show at an area, and
 * unloading them all.
 */
#include "qt/QtForms.h"

#include "frmBG/frmBG.h"
#include "frmConfig/frmConfig.h"
#include "frmHosted/frmHosted.h"
#include "frmPreview/frmPreview.h"
#include "frmScreensaver/frmScreensaver.h"
#include "qt/CoreTypes.h"

#include <QApplication>

#include <algorithm>

void QtForms::ShowScreensaver() { frmScreensaver::Instance().Show(); }

void QtForms::ShowConfig() { frmConfig::Instance().Show(); }

// winId() makes the widget native if it is not already, so the handle returned is a real window
// the host can parent.
platform::HWND QtForms::LoadPreview() { return frmPreview::Instance().winId(); }

void QtForms::LimitPreview(core::Size limit) { frmPreview::Instance().setMaximumSize(ToQt(limit)); }

platform::HWND QtForms::LoadHosted() { return frmHosted::Instance().winId(); }

void QtForms::StartHosted(core::Size area) { frmHosted::Instance().StartShow(ToQt(area)); }

bool QtForms::AnyWindowShown()
{
    const auto windows = QApplication::topLevelWidgets();
    // True if any top-level widget is visible, whichever form it belongs to.
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) { return window->isVisible(); });
}

void QtForms::UnloadAll()
{
    frmScreensaver::Unload();
    frmHosted::Unload();
    frmConfig::Unload();
    frmPreview::Unload();
    frmBG::Unload();
}
