/*
 * Chooses the program's mode from its command line and starts that mode's window. Main tries the
 * hosted options first, then the first two letters of the line, upper-cased: /P starts the
 * preview, /C or an empty line starts configuration, and /S starts the show unless an earlier
 * instance runs. Any other line starts nothing. StartSaver and StartConfig turn a runtime failure
 * into a message box. AnyWindowShown tells the caller whether anything is left to run for, and
 * UnloadAll destroys the five windows.
 */
#include "SSaver1/SSaver1.h"

#include "core/HostedCommand.h"
#include "core/NumericText.h"
#include "frmConfig/frmConfig.h"
#include "frmHosted/frmHosted.h"
#include "frmBG/frmBG.h"
#include "frmPreview/frmPreview.h"
#include "frmScreensaver/frmScreensaver.h"
#include "qt/CoreTypes.h"

#include <QApplication>

#include <algorithm>

namespace SSaver1 {

using platform::RuntimeError;

namespace {

constexpr qsizetype ModeLetters = 2;
const QString PasswordKey = QStringLiteral("Control Panel\\Desktop");
const QString PasswordValue = QStringLiteral("ScreenSaveUsePassword");

// For example, "/s:1234" gives "/S"; a line shorter than two letters gives all it has.
QString ModeOf(const QString& command) { return command.left(ModeLetters).toUpper(); }

const QString PreviewMode = QStringLiteral("/P");

}

bool NamesX11Window(const QString& command) { return IsHostedCommand(FromQt(command)) || ModeOf(command) == PreviewMode; }

void Main()
{
    const QString command = Sys().Command();
    const QString mode = ModeOf(command);
    if (IsHostedCommand(FromQt(command))) {
        StartHosted();
    } else if (mode == PreviewMode) {
        Program.RunMode = RunModePreview;
        StartPreview();
    } else if (mode == QStringLiteral("/C") || command.isEmpty()) {
        Program.RunMode = RunModeConfig;
        StartConfig();
    } else if (mode == QStringLiteral("/S") && !Sys().PrevInstance()) {
        Program.PlayMusic = ReadMusicOption();
        Program.RunMode = RunModeShow;
        StartSaver();
    }
}

void StartSaver()
{
    try {
        HideCursor();
        Program.OsFamily = GetOsFamily();
        // Only the 95 family reads the password flag. A missing value reads as "Not Found", on
        // which CInt throws into the catch below.
        if (Program.OsFamily == Family95)
            Program.UsePassword = CInt(FromQt(ReadRegistryValue(platform::HKEY_CURRENT_USER, PasswordKey, PasswordValue)));
        // Comes after the flag is stored, since SetSystemKeys acts only when that flag asks for a
        // password check.
        SetSystemKeys(QStringLiteral("disable"));
        frmScreensaver::Instance().Show();
    } catch (const RuntimeError&) {
        // The message is a window of ours: the user must see the pointer over
        // it, and a failed show must not leave the system keys locked.
        RevealCursor();
        SetSystemKeys(QStringLiteral("enable"));
        Sys().MsgBox(QStringLiteral("The screensaver has failed"), QStringLiteral("Saver"));
    }
}

void StartConfig()
{
    try {
        frmConfig::Instance().Show();
    } catch (const RuntimeError&) {
        Sys().MsgBox(QStringLiteral("This screensaver has no configuration options"), ProgramTitle);
    }
}

bool AnyWindowShown()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) { return window->isVisible(); });
}

void UnloadAll()
{
    frmScreensaver::Unload();
    frmHosted::Unload();
    frmConfig::Unload();
    frmPreview::Unload();
    frmBG::Unload();
}

}
