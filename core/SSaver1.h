#pragma once

// Start-up and the services that more than one window uses.

#include "core/DisplayNeed.h"
#include "core/Forms.h"
#include "core/HostedCommand.h"
#include "core/Platform.h"
#include "core/ProgramState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace korimbo::core {

inline constexpr std::string_view ProgramTitle = "SCRNSAVE:Korimbo";

// The one entry of the settings store; the show and the dialog spell the
// application differently, and the store ignores case.
inline constexpr std::string_view ShowApplication = "Korimbo ScreenSaver";
inline constexpr std::string_view DialogApplication = "Korimbo Screensaver";
inline constexpr std::string_view OptionsSection = "Options";
inline constexpr std::string_view MusicKey = "Music";
inline constexpr int MusicDefault = 1;

// Runs the program as its command line says, with the windows of `forms`.
void Main(Forms& forms);
// What Main draws into for `command`.
DisplayNeed DisplayNeedOf(std::string_view command);
void StartSaver(Forms& forms);
void StartConfig(Forms& forms);
void StartPreview(Forms& forms);
// The show inside a window of a host of screen savers (--root, --window-id),
// as `command` says, which can be followed.
void StartHosted(Forms& forms, const HostedCommand& command);

void HideCursor();
void RevealCursor();
std::string GetOsFamily();
// Whether the show checks the password itself, which only the 95 family
// leaves to a screen saver (with the system keys locked meanwhile); the NT
// family and Linux desktops lock the session with their own locker.
bool ShowChecksPassword();
std::string ReadRegistryValue(RegistryKey root, std::string_view subKey, std::string_view valueName);
void SetSystemKeys(std::string_view action);
void EndSaver();
// The show's Music option; 0 when another process of the user already plays
// the tune.
std::int16_t ReadMusicOption();
std::string ReadSetting(std::string_view application, std::string_view section, std::string_view key, int defaultValue);
void WriteSetting(std::string_view application, std::string_view section, std::string_view key, std::string_view value);

// Runs a window handler; a failure it does not catch itself goes to the
// unhandled-failure report, as for any handler without its own, and never
// on into the toolkit's event loop: a runtime failure as it is, one of the
// standard library's as the runtime's failure of that kind.
void RunHandler(const std::function<void()>& handler);

}
