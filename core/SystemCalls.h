#pragma once

// The system calls a screen saver makes of Windows: the cursor's display
// count, the version, the registry, the screen-saver flag and the 95
// family's password check. Other systems answer them as the NT family does.

#include "core/WinTypes.h"

#include <cstdint>
#include <string>

namespace platform {

class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    // Raises (show) or lowers the cursor's display count by one and returns
    // the new count; below 0 the pointer is not seen over the program.
    virtual std::int32_t ShowCursor(bool show) = 0;

    // Fills the version record; non-zero on success. Callers read only
    // dwPlatformId (1: the 95 family, 2: the NT family).
    virtual std::int32_t GetVersionExA(OSVERSIONINFO& info) = 0;

    // ERROR_SUCCESS and a key in `result`, or an error code with `result`
    // untouched.
    virtual std::int32_t RegOpenKeyA(HKEY root, const std::string& subKey, HKEY& result) = 0;

    // Copies the value's bytes into `data` (capacity `dataLength` on the way
    // in) and sets `dataLength` to the bytes stored, a string's terminating
    // zero included. ERROR_SUCCESS, ERROR_MORE_DATA when it does not fit, or
    // ERROR_FILE_NOT_FOUND.
    virtual std::int32_t RegQueryValueExA(HKEY key, const std::string& valueName, std::uint32_t& type,
        char* data, std::uint32_t& dataLength) = 0;

    // ERROR_SUCCESS, or an error code for a key that is not open.
    virtual std::int32_t RegCloseKey(HKEY key) = 0;

    // SPI_SCREENSAVERRUNNING with param 1 sets the system's
    // screen-saver-running flag, with 0 clears it. Non-zero on success.
    virtual std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) = 0;

    // Runs the screen-saver password check for the given window and returns
    // when the user is done: 0 when the check was not passed.
    virtual std::int32_t VerifyScreenSavePwd(HWND window) = 0;
};

}
