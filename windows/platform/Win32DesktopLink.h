#pragma once

// Documents and addresses handed to the shell.

#include "core/DesktopLink.h"

namespace platform {

class Win32DesktopLink final : public DesktopLink {
public:
    // The shell's own answer. An empty operation asks for the file's default
    // one; empty parameters and directory are left out.
    std::intptr_t ShellExecuteA(HWND owner, const std::string& operation, const std::string& file,
        const std::string& parameters, const std::string& directory, std::int32_t showCommand) override;
};

}
