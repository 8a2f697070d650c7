/*
 * Picks how the program runs from its command line and starts that run. DisplayNeedOf and Main
 * read a command the same way: option commands first, then the first two letters of the rest, so
 * "/p 1234" and "/P" both mean preview. StartSaver and StartConfig turn a runtime failure of
 * showing their window into a message box rather than letting it reach the unhandled-failure
 * report.
 */
#include "core/SSaver1.h"

#include "core/NumericText.h"

#include <algorithm>
#include <cctype>

namespace korimbo::core {

namespace {

constexpr std::size_t ModeLetters = 2;
constexpr std::string_view PasswordKey = "Control Panel\\Desktop";
constexpr std::string_view PasswordValue = "ScreenSaveUsePassword";
constexpr std::string_view PreviewMode = "/P";
constexpr std::string_view ConfigMode = "/C";
constexpr std::string_view ShowMode = "/S";

// Cut to two characters and upper-cased; a shorter command stays whole, so "" gives "" and "/s"
// gives "/S".
std::string ModeOf(std::string_view command)
{
    std::string mode(command.substr(0, ModeLetters));
    std::transform(mode.begin(), mode.end(), mode.begin(),
        [](char letter) { return static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); });
    return mode;
}

}

DisplayNeed DisplayNeedOf(std::string_view command)
{
    using enum DisplayNeed;
    if (IsOptionCommand(command)) {
        const HostedCommand options = ParseHostedCommand(command);
        // A command that asks for help or cannot be followed draws nothing; Main shows the usage
        // or refuses it instead.
        if (options.help || !options.error.empty())
            return None;
        return options.window ? NamedWindow : HostScreen;
    }
    // An empty command, like any other that is not preview, draws into windows of its own.
    return ModeOf(command) == PreviewMode ? HostPreview : OwnWindows;
}

void Main(Forms& forms)
{
    const std::string command = Sys().session.Command();
    const std::string mode = ModeOf(command);
    if (IsOptionCommand(command)) {
        const HostedCommand options = ParseHostedCommand(command);
        if (options.help)
            Sys().session.ShowUsage();
        else if (!options.error.empty())
            Sys().session.Refuse(options.error);
        else if (const std::optional<std::string> refusal = forms.HostedRefusal())
            Sys().session.Refuse(*refusal);
        else
            StartHosted(forms, options);
    } else if (mode == PreviewMode) {
        Program.RunMode = RunModePreview;
        StartPreview(forms);
    } else if (mode == ConfigMode || command.empty()) {
        Program.RunMode = RunModeConfig;
        StartConfig(forms);
    } else if (mode == ShowMode && !Sys().session.PrevInstance()) {
        // Reached only for /S when no other show of the user runs; that check is itself the call
        // that claims the running show, so a second /S, like any command matching nothing above,
        // leaves Main doing nothing.
        Program.PlayMusic = ReadMusicOption();
        Program.RunMode = RunModeShow;
        StartSaver(forms);
    }
}

void StartSaver(Forms& forms)
{
    try {
        HideCursor();
        // The family must be known first: ShowChecksPassword, which SetSystemKeys consults, reads
        // both OsFamily and UsePassword.
        Program.OsFamily = GetOsFamily();
        if (Program.OsFamily == Family95)
            Program.UsePassword
                = CInt(ReadRegistryValue(RegistryKey::CurrentUser, PasswordKey, PasswordValue));
        SetSystemKeys("disable");
        forms.ShowScreensaver();
    } catch (const RuntimeError&) {
        // The message is a window of ours: the user must see the pointer over
        // it, and a failed show must not leave the system keys locked.
        RevealCursor();
        SetSystemKeys("enable");
        Sys().messages.MsgBox("The screensaver has failed", "Saver");
    }
}

void StartConfig(Forms& forms)
{
    try {
        forms.ShowConfig();
    } catch (const RuntimeError&) {
        // Any runtime failure of the dialog is reported as having no options, whatever its number.
        Sys().messages.MsgBox("This screensaver has no configuration options", std::string(ProgramTitle));
    }
}

}
