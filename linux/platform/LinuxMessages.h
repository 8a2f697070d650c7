#pragma once

// The program's message boxes, as Qt dialogs; each lets go of the show's
// hold on input while it is up.

#include "core/Messages.h"

namespace korimbo::qt {

class InputHold;
class LinuxSystemCalls;

class LinuxMessages final : public core::Messages {
public:
    LinuxMessages(InputHold& input, LinuxSystemCalls& system);

    void MsgBox(const std::string& text, const std::string& title) override;
    // Also says it on stderr, and leaves with a failure status.
    void ReportUnhandled(const core::RuntimeError& error) override;

private:
    InputHold& m_input;
    LinuxSystemCalls& m_system;
};

}
