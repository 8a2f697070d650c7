#pragma once

// The show's music on Windows: the MCI sequencer, driven by command strings
// under an alias of the control's own. Play asks for a report to a
// message-only window that the control owns; its procedure hands a
// successful end to the end handler, so the end always comes through the
// message loop, after the call.

#include "core/TunePlayer.h"

#include <memory>

namespace korimbo::win32 {

class MciControl final : public core::TunePlayer {
public:
    MciControl();
    ~MciControl() override;
    MciControl(const MciControl&) = delete;
    MciControl& operator=(const MciControl&) = delete;

    void Open(const std::string& file) override;
    void Play() override;
    void Close() override;
    void OnEnd(EndHandler handler) override;

    // Closes every device the process has open, so no sound comes out any
    // more: for a program about to end without unwinding.
    static void StopAll();

private:
    class Window;

    void send(const std::wstring& command, bool notify);
    // True when the open tune lasts no time at all.
    bool hasNoLength() const;
    void ended();

    std::wstring m_alias;
    EndHandler m_end;
    std::unique_ptr<Window> m_window;
};

}
