/*
 * Answers the program's session questions on Linux: the command line, the environment, the program
 * folder, the show and music locks, and how the program ends. Strings cross to the core as
 * std::string through FromQt and ToQt. Each way of ending, including usage and refusal, calls
 * Leave with its own status.
 */
#include "platform/linux/LinuxSession.h"

#include "platform/linux/FluidSynthControl.h"
#include "platform/linux/InputHold.h"
#include "platform/linux/ProgramEnd.h"
#include "qt/CoreTypes.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// The text that ShowUsage prints to standard output.
constexpr const char* Usage = R"(usage: korimbo [/c | /s | /p <window> | --root | --window-id <window>] [--no-music]
  (nothing), /c         the settings dialog
  /s                    the show, full screen (one per user and display)
  /p <window>           the still preview inside that X11 window (decimal id)
  --root                the show inside the window that XSCREENSAVER_WINDOW
                        names, or on the whole screen
  --window-id <window>  the show inside that X11 window (decimal or 0x hex id)
  --no-music            with --root or --window-id: no tune in this run
  --help                this text
)";

}

LinuxSession::LinuxSession(QStringList arguments, InputHold& input)
    : m_arguments(std::move(arguments))
    , m_input(input)
{
}

std::string LinuxSession::Command() { return FromQt(m_arguments.join(u' ')); }

std::string LinuxSession::EnvironmentVariable(const std::string& name)
{
    return FromQt(qEnvironmentVariable(name.c_str()));
}

std::string LinuxSession::AppPath() { return FromQt(QCoreApplication::applicationDirPath()); }

// Another show counts as running when the show lock cannot be taken.
bool LinuxSession::PrevInstance() { return !m_showLock.acquire(); }

bool LinuxSession::TakeMusic() { return m_musicLock.acquire(); }

std::unique_ptr<MMControl> LinuxSession::CreateMMControl() { return std::make_unique<FluidSynthControl>(); }

void LinuxSession::EndNow()
{
    FluidSynthControl::StopAll();
    // The music is stopped and the input hold handed over before Leave is called with success.
    m_input.releaseWhenKeysAreUp();
    Leave(EXIT_SUCCESS);
}

void LinuxSession::ShowUsage()
{
    std::fputs(Usage, stdout);
    Leave(EXIT_SUCCESS);
}

void LinuxSession::Refuse(const std::string& reason)
{
    // The reason goes to stderr in the local encoding, after the program name, and the exit status
    // is RefusedCommandStatus.
    std::fprintf(stderr, "korimbo: %s\n", ToQt(reason).toLocal8Bit().constData());
    Leave(RefusedCommandStatus);
}

}
