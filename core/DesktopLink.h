#pragma once

// Documents and addresses handed to the desktop's own programs.

#include "core/WinTypes.h"

#include <cstdint>
#include <string>

namespace platform {

class DesktopLink {
public:
    virtual ~DesktopLink() = default;

    // Hands `file` to the desktop's default handler without a shell; greater
    // than 32 when a handler took it.
    virtual std::intptr_t ShellExecuteA(HWND owner, const std::string& operation, const std::string& file,
        const std::string& parameters, const std::string& directory, std::int32_t showCommand) = 0;
};

}
