/*
 * Answers the core's questions about this run: its command, its environment, the program's folder,
 * and whether the user's show and music locks are free. Each way out goes through Leave, so no
 * destructor runs. EndNow also stops the tunes and asks the input hold to let go before leaving,
 * and the signal watch calls it for SIGTERM, SIGINT and SIGHUP.
 */
#include "linux/platform/LinuxSession.h"

#include "linux/platform/FluidSynthControl.h"
#include "linux/x11/InputHold.h"
#include "linux/platform/ProgramEnd.h"
#include "linux/qt/Conversions.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace korimbo::qt {

namespace {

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

// A lock that cannot be taken tells nothing of the user's other processes:
// the program goes on as its holder, once it has said why (`goingOn`: how),
// since two shows or two tunes at once are the lesser harm than none.
UserLock::State taken(UserLock& lock, const char* goingOn)
{
    const UserLock::State state = lock.acquire();
    if (state == UserLock::State::Failed)
        std::fprintf(stderr, "korimbo: %s: %s\n", goingOn, lock.failure().toLocal8Bit().constData());
    return state;
}

}

LinuxSession::LinuxSession(QStringList arguments, InputHold& input)
    : m_arguments(std::move(arguments))
    , m_input(input)
{
}

// The arguments are joined with single spaces, so an argument that holds a space can't be told
// from two arguments.
std::string LinuxSession::Command() { return FromQt(m_arguments.join(u' ')); }

std::string LinuxSession::EnvironmentVariable(const std::string& name)
{
    return FromQt(qEnvironmentVariable(name.c_str()));
}

std::string LinuxSession::AppPath() { return FromQt(QCoreApplication::applicationDirPath()); }

bool LinuxSession::PrevInstance()
{
    // Busy means another process of this user holds the display's lock, so this run is the second;
    // a lock that fails counts as a first run.
    return taken(m_showLock, "no lock for the show, which runs all the same") == UserLock::State::Busy;
}

bool LinuxSession::TakeMusic()
{
    // The opposite sense: true when this run got the music lock, or when the lock failed and the
    // tune plays anyway.
    return taken(m_musicLock, "no lock for the tune, which plays all the same") != UserLock::State::Busy;
}

std::unique_ptr<core::TunePlayer> LinuxSession::CreateTunePlayer() { return std::make_unique<FluidSynthControl>(); }

void LinuxSession::EndNow()
{
    FluidSynthControl::StopAll();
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
    std::fprintf(stderr, "korimbo: %s\n", ToQt(reason).toLocal8Bit().constData());
    Leave(core::RefusedCommandStatus);
}

}
