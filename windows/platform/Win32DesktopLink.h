#pragma once

// Addresses handed to the shell.

#include "core/DesktopLink.h"

namespace platform {

class Win32DesktopLink final : public DesktopLink {
public:
    // The shell opens the address as Explorer would: a web page in the
    // default browser; its messages, if any, belong to `owner`.
    bool OpenAddress(WindowId owner, const std::string& address) override;
};

}
