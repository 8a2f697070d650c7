#pragma once

#include "core/DesktopLink.h"

#include <QString>

namespace platform {

// Hands a web address to the desktop's default handler, started directly and
// never through a shell. Only http and https addresses are handed on.
bool OpenWebAddress(const QString& address);

// The link for the program: only "Open" of a web address is known here.
class LinuxDesktopLink final : public DesktopLink {
public:
    std::intptr_t ShellExecuteA(HWND owner, const std::string& operation, const std::string& file,
        const std::string& parameters, const std::string& directory, std::int32_t showCommand) override;
};

}
