#pragma once

// This run of the program on Windows: its command line, the session's show
// and music locks, the MCI sequencer for the tune, and the ways it leaves.

#include "core/Session.h"
#include "windows/platform/SessionLock.h"

namespace korimbo::win32 {

class Win32Session final : public core::Session {
public:
    // The command line's tail after the program's name, as it stands.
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
    // One show and one tune per session.
    SessionLock m_showLock { "Korimbo.Show" };
    SessionLock m_musicLock { "Korimbo.Music" };
};

}
