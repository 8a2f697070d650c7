#include "platform/linux/LinuxSession.h"

#include "platform/linux/FluidSynthControl.h"
#include "platform/linux/InputHold.h"
#include "platform/linux/ProgramEnd.h"
#include "qt/CoreTypes.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace platform {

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

bool LinuxSession::PrevInstance() { return !m_showLock.acquire(); }

bool LinuxSession::TakeMusic() { return m_musicLock.acquire(); }

std::unique_ptr<MMControl> LinuxSession::CreateMMControl() { return std::make_unique<FluidSynthControl>(); }

void LinuxSession::EndNow()
{
    FluidSynthControl::StopAll();
    m_input.releaseWhenKeysAreUp();
    Leave(EXIT_SUCCESS);
}

void LinuxSession::Refuse(const std::string& reason)
{
    std::fprintf(stderr, "korimbo: %s\n", ToQt(reason).toLocal8Bit().constData());
    Leave(RefusedCommandStatus);
}

}
