#pragma once

// Addresses handed to the shell.

#include "core/DesktopLink.h"

namespace korimbo::win32 {

class Win32DesktopLink final : public core::DesktopLink {
public:
    // The shell opens the address as Explorer would: a web page in the
    // default browser; its messages, if any, belong to `owner`.
    bool OpenAddress(core::WindowId owner, const std::string& address) override;
};

}
