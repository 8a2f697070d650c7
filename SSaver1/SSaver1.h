#pragma once

// Start-up, the program-wide globals and the services that more than one
// window uses. Every global lives here and nowhere else.

#include "core/ProgramState.h"
#include "platform/Platform.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace SSaver1 {

inline const QString ProgramTitle = QStringLiteral("SCRNSAVE:Korimbo");

// The one entry of the settings store; the show and the dialog spell the
// application differently, and the store ignores case.
inline const QString ShowApplication = QStringLiteral("Korimbo ScreenSaver");
inline const QString DialogApplication = QStringLiteral("Korimbo Screensaver");
inline const QString OptionsSection = QStringLiteral("Options");
inline const QString MusicKey = QStringLiteral("Music");
inline constexpr int MusicDefault = 1;

// The system the program runs on; installed once by main() or a test.
void InstallPlatform(std::unique_ptr<platform::Platform> system);
platform::Platform& Sys();

void Main();
// Whether Main would draw in a window that `command` names by its X11 id:
// the preview and the host-window mode.
bool NamesX11Window(const QString& command);
// After Main: whether the program has a window to live for.
bool AnyWindowShown();
// Destroys every window, before the toolkit itself goes.
void UnloadAll();
void StartSaver();
void StartConfig();
void StartPreview();
// The show inside a window of a host of screen savers (--root, --window-id).
void StartHosted();

void HideCursor();
void RevealCursor();
std::string GetOsFamily();
// Whether the show checks the password itself, which only the 95 family
// leaves to a screen saver (with the system keys locked meanwhile); the NT
// family and Linux desktops lock the session with their own locker.
bool ShowChecksPassword();
QString ReadRegistryValue(platform::HKEY root, const QString& subKey, const QString& valueName);
void SetSystemKeys(const QString& action);
void EndSaver();
// The show's Music option; 0 when another process of the user already plays
// the tune.
std::int16_t ReadMusicOption();
QString ReadSetting(const QString& application, const QString& section, const QString& key, int defaultValue);
void WriteSetting(const QString& application, const QString& section, const QString& key, const QString& value);

// Runs a window handler; a runtime failure it does not catch itself goes to
// the unhandled-failure report, as for any handler without its own.
void RunHandler(const std::function<void()>& handler);

}
