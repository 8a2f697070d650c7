#include "linux/QtForms.h"

#include "linux/frmBG/frmBG.h"
#include "linux/frmConfig/frmConfig.h"
#include "linux/frmHosted/frmHosted.h"
#include "linux/frmPreview/frmPreview.h"
#include "linux/frmScreensaver/frmScreensaver.h"
#include "linux/qt/Conversions.h"

#include <QApplication>

#include <algorithm>

void QtForms::ShowScreensaver() { frmScreensaver::Instance().Show(); }

void QtForms::ShowConfig() { frmConfig::Instance().Show(); }

platform::WindowId QtForms::LoadPreview() { return frmPreview::Instance().winId(); }

void QtForms::LimitPreview(core::Size limit) { frmPreview::Instance().setMaximumSize(ToQt(limit)); }

platform::WindowId QtForms::LoadHosted() { return frmHosted::Instance().winId(); }

void QtForms::StartHosted(core::Size area) { frmHosted::Instance().StartShow(ToQt(area)); }

bool QtForms::AnyWindowShown()
{
    const auto windows = QApplication::topLevelWidgets();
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
