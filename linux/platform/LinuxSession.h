#pragma once

// This run of the program on Linux: its arguments, the user's show and music
// locks, FluidSynth for the tune, and the ways it leaves. SIGTERM, SIGINT and
// SIGHUP end it as EndNow does.

#include "core/Session.h"
#include "linux/platform/ShowLockName.h"
#include "linux/platform/SignalWatch.h"
#include "linux/platform/UserLock.h"

#include <QStringList>

namespace korimbo::qt {

class InputHold;

class LinuxSession final : public core::Session {
public:
    // `arguments`: the program's own, without its name. Needs the
    // application object.
    LinuxSession(QStringList arguments, InputHold& input);

    std::string Command() override;
    std::string EnvironmentVariable(const std::string& name) override;
    std::string AppPath() override;
    bool PrevInstance() override;
    bool TakeMusic() override;
    std::unique_ptr<core::TunePlayer> CreateTunePlayer() override;
    void EndNow() override;
    void ShowUsage() override;
    void Refuse(const std::string& reason) override;

private:
    QStringList m_arguments;
    InputHold& m_input;
    // One show per display, one tune per user whatever the displays.
    UserLock m_showLock { UserLockFolder(), ShowLockName() };
    UserLock m_musicLock { UserLockFolder(), QStringLiteral("music") };
    SignalWatch m_signals { [this](int) { EndNow(); } };
};

}
