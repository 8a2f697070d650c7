#pragma once

#include "core/DesktopLink.h"

namespace korimbo::qt {

// Web addresses handed to the desktop's default handler, started directly
// and never through a shell. Only http and https addresses are handed on.
// The handler is a program of its own, so no window of ours owns it.
class LinuxDesktopLink final : public core::DesktopLink {
public:
    bool OpenAddress(core::WindowId owner, const std::string& address) override;
};

}
