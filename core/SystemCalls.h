#pragma once

// The system calls a screen saver makes of Windows: the cursor's display
// count, the version, the registry, the screen-saver flag and the 95
// family's password check. Other systems answer them as the NT family does.

#include "core/Registry.h"
#include "core/VersionRecord.h"
#include "core/WindowId.h"

#include <cstdint>
#include <string>

namespace korimbo::core {

// The system settings that SystemParametersInfoA changes.
enum class SystemParameter : std::uint32_t {
    // The flag that tells the 95 family's system keys a screen saver runs.
    ScreenSaverRunning = 97,
};

class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    // Raises (show) or lowers the cursor's display count by one and returns
    // the new count; below 0 the pointer is not seen over the program.
    virtual std::int32_t ShowCursor(bool show) = 0;

    // Fills the version record, whose size the caller states; non-zero on
    // success, 0 for a size the system does not know. Callers read only the
    // platform id.
    virtual std::int32_t GetVersionExA(VersionRecord& info) = 0;

    // Opens `subKey` below `root`: Ok and the key in `result`, or an error
    // with `result` untouched.
    virtual RegistryResult RegOpenKeyA(RegistryKey root, const std::string& subKey, RegistryKey& result) = 0;

    // Copies the value's bytes into `data` (capacity `dataLength` on the way
    // in) and sets `dataLength` to the bytes stored, a string's terminating
    // zero included. Ok, MoreData when it does not fit, or FileNotFound.
    virtual RegistryResult RegQueryValueExA(RegistryKey key, const std::string& valueName, RegistryValueType& type,
        char* data, std::uint32_t& dataLength) = 0;

    // Closes a key that RegOpenKeyA opened: Ok, or an error for a key that
    // is not open.
    virtual RegistryResult RegCloseKey(RegistryKey key) = 0;

    // Changes a system setting: ScreenSaverRunning with param 1 sets the
    // system's screen-saver-running flag, with 0 clears it. Non-zero on
    // success.
    virtual std::int32_t SystemParametersInfoA(SystemParameter action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) = 0;

    // Runs the screen-saver password check for the given window and returns
    // when the user is done: 0 when the check was not passed.
    virtual std::int32_t VerifyScreenSavePwd(WindowId window) = 0;
};

}
