#pragma once

// Everything the program asks of the system, behind one narrow interface:
// the system calls its logic was written against, and the toolkit services
// that differ between the real desktop and the tests. main() installs one
// implementation; the code above never asks which one it has.

#include "core/MMControl.h"
#include "core/RuntimeError.h"
#include "core/WinTypes.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace platform {

class Platform {
public:
    virtual ~Platform() = default;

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

    // Hands `file` to the desktop's default handler without a shell; greater
    // than 32 when a handler took it.
    virtual std::intptr_t ShellExecuteA(HWND owner, const std::string& operation, const std::string& file,
        const std::string& parameters, const std::string& directory, std::int32_t showCommand) = 0;

    // Window embedding for the preview. GetClientRect and SetParent throw
    // RuntimeError when the host names no window; otherwise each returns 0
    // (null) on failure.
    virtual std::int32_t GetClientRect(HWND window, RECT& rect) = 0;
    virtual std::int32_t GetWindowLongA(HWND window, std::int32_t index) = 0;
    virtual std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) = 0;
    virtual HWND SetParent(HWND child, HWND newParent) = 0;
    virtual std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
        std::int32_t cx, std::int32_t cy, std::uint32_t flags) = 0;

    // A modal message box with one OK button and no icon; returns once the
    // user has closed it.
    virtual void MsgBox(const QString& text, const QString& title) = 0;

    // The standard report of a failure nothing caught. The real program ends
    // with a non-zero status once the user has closed it; the fake records it
    // and returns, so callers must do nothing after it.
    virtual void ReportUnhandled(const RuntimeError& error) = 0;

    // The user's stored text for (application, section, key), names compared
    // without regard to case, or `defaultValue` when there is none.
    virtual QString ReadSetting(const QString& application, const QString& section, const QString& key,
        const QString& defaultValue) = 0;

    // Stores the text for good, replacing an earlier one. Throws RuntimeError
    // when the store cannot be written; the earlier value then stays.
    virtual void WriteSetting(const QString& application, const QString& section, const QString& key,
        const QString& value) = 0;

    // True when another show of this user is running. The first call that
    // answers false makes this process the one running show.
    virtual bool PrevInstance() = 0;

    // The program's arguments joined by single blanks; empty when none.
    virtual QString Command() = 0;

    // The value of the process's environment variable `name`; empty when it
    // is not set.
    virtual QString EnvironmentVariable(const QString& name) = 0;

    // The directory that holds the program, without a trailing separator.
    virtual QString AppPath() = 0;

    // Ends the program at once: no window handler runs any more, the music
    // stops, the pointer comes back and the process exits with status 0. The
    // fake records the call and returns, so callers must do nothing after it.
    virtual void EndNow() = 0;

    // True when this process may play the tune. The first of the user's
    // processes to ask holds that right until it ends, however it ends.
    virtual bool TakeMusic() = 0;

    // The screen's own window: what a host of screen savers means by the
    // screen when it names no window of its own.
    virtual HWND RootWindow() = 0;

    // True when `window` is the desktop's own rather than a program's: the
    // screen's root window or one of the window manager's (its frames, its
    // check window). False for a window that does not exist, which
    // GetClientRect refuses; throws RuntimeError where the system has no
    // windows to ask about.
    virtual bool IsDesktopWindow(HWND window) = 0;

    // The size in pixels of the whole screen that `window` is on, all its
    // monitors together: no more of any window can be seen at once. Throws
    // RuntimeError where GetClientRect would.
    virtual QSize ScreenSizeOf(HWND window) = 0;

    // Ends the program at once after one line on stderr that tells why its
    // command line cannot be followed, with a failure status. The fake
    // records the line and returns, so callers must do nothing after it.
    virtual void Refuse(const QString& reason) = 0;

    // The size of the screen the show covers, in twips.
    virtual QSize ScreenSizeTwips() = 0;

    // Keeps a shown top-level window out of the desktop's task bar.
    virtual void HideFromTaskbar(QWidget& window) = 0;

    // Keeps the keyboard and the pointer with the shown `window` and the
    // program's other windows until the program ends, so that no key or
    // click reaches another program; a message box of the program lets go
    // of them. Where they cannot be had, one line on stderr says so and the
    // show goes on.
    virtual void HoldInput(QWidget& window) = 0;

    // A new, closed multimedia control.
    virtual std::unique_ptr<MMControl> CreateMMControl() = 0;
};

}
