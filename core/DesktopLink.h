#pragma once

// Addresses handed to the desktop's own programs.

#include "core/WindowId.h"

#include <string>

namespace korimbo::core {

class DesktopLink {
public:
    virtual ~DesktopLink() = default;

    // Opens `address` (a web page) with the desktop's default handler,
    // started directly and never through a shell; `owner` is the window
    // that anything the desktop asks meanwhile belongs to. True when a
    // handler took the address.
    virtual bool OpenAddress(WindowId owner, const std::string& address) = 0;
};

}
