#pragma once

// The show's music on Windows: the MCI sequencer, driven by command strings
// under an alias of the control's own. A command that asks for notification
// reports to a message-only window that the control owns; its procedure
// hands the code to the Done handler, so the report always comes through the
// message loop, after the command.

#include "core/MMControl.h"

#include <memory>

namespace platform {

class MciControl final : public MMControl {
public:
    MciControl();
    ~MciControl() override;
    MciControl(const MciControl&) = delete;
    MciControl& operator=(const MciControl&) = delete;

    void setFileName(const std::string& fileName) override;
    std::string fileName() const override { return m_fileName; }
    void setNotify(bool notify) override;
    // "Open" closes the tune first if one is open.
    void setCommand(const std::string& command) override;
    void onDone(DoneHandler handler) override;

    // Closes every device the process has open, so no sound comes out any
    // more: for a program about to end without unwinding.
    static void StopAll();

private:
    class Window;

    void send(const std::wstring& command, bool notify);
    // True when the open tune lasts no time at all.
    bool hasNoLength() const;
    void done(std::int16_t notifyCode);

    std::string m_fileName;
    bool m_notify = false;
    std::wstring m_alias;
    DoneHandler m_done;
    std::unique_ptr<Window> m_window;
};

}
