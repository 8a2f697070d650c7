#pragma once

// The program's message boxes, the system's own.

#include "core/Messages.h"

namespace korimbo::win32 {

class Win32Messages final : public core::Messages {
public:
    void MsgBox(const std::string& text, const std::string& title) override;
    // Brings the pointer back for the box, and leaves with a failure status
    // once the user has closed it.
    void ReportUnhandled(const core::RuntimeError& error) override;
};

}
