#pragma once

// A recording stand-in for the system, for tests: one small fake per seam,
// all writing to one log so that tests can check the order of calls across
// them. It can play the 95 family (platform id 1, a registry, a password
// service) as well as the NT family. No toolkit is needed to use it.

#include "core/Platform.h"
#include "linux/platform/Desktop.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What happened, in order: "ShowCursor(0)", "RegCloseKey(7)",
// "MsgBox(text|title)", "ReportUnhandled(13)", "EndNow", "SetParent(...)", ...
struct CallLog {
    CallLog() = default;
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    std::vector<std::string> calls;

    bool called(std::string_view call) const;
    // The calls that hold `part` anywhere.
    std::vector<std::string> callsWith(std::string_view part) const;
    // Every call, separated by blanks: for failure messages.
    std::string callList() const;
};

class FakeMMControl final : public MMControl {
public:
    void setFileName(const std::string& fileName) override;
    std::string fileName() const override { return m_fileName; }
    void setNotify(bool notify) override;
    void setCommand(const std::string& command) override;
    void onDone(DoneHandler handler) override;

    // What the system does once a command that asked for it has finished.
    void RaiseDone(std::int16_t notifyCode);

    // What was written, in order: "FileName=...", "Notify=1", "Open", ...
    std::vector<std::string> writes;

private:
    std::string m_fileName;
    DoneHandler m_done;
};

class FakeSystemCalls : public SystemCalls, public virtual CallLog {
public:
    struct RegistryValue {
        std::uint32_t type = REG_SZ;
        std::string data;
    };

    // The NT family by default; 1 plays the 95 family.
    std::uint32_t platformId = VER_PLATFORM_WIN32_NT;
    std::int32_t cursorCount = 0;
    // Keys by path, each holding named values.
    std::map<std::string, std::map<std::string, RegistryValue>> registry;
    std::vector<HKEY> openKeys;
    std::optional<bool> screenSaverRunning;
    std::int32_t passwordAnswer = 1;
    // What happens while the password check waits for the user.
    std::function<void()> whilePasswordAsked = [] { };

    std::int32_t ShowCursor(bool show) override;
    std::int32_t GetVersionExA(OSVERSIONINFO& info) override;
    std::int32_t RegOpenKeyA(HKEY root, const std::string& subKey, HKEY& result) override;
    std::int32_t RegQueryValueExA(HKEY key, const std::string& valueName, std::uint32_t& type, char* data,
        std::uint32_t& dataLength) override;
    std::int32_t RegCloseKey(HKEY key) override;
    std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) override;
    std::int32_t VerifyScreenSavePwd(HWND window) override;

private:
    HKEY m_nextKey = 1;
    std::map<HKEY, std::string> m_keyPaths;
};

class FakeSession : public Session, public virtual CallLog {
public:
    std::string command;
    std::map<std::string, std::string> environment;
    std::string appPath = "/opt/korimbo";
    bool anotherShowRunning = false;
    // Another process of the user plays the tune already.
    bool anotherPlaysMusic = false;
    std::vector<FakeMMControl*> controls;

    std::string Command() override { return command; }
    std::string EnvironmentVariable(const std::string& name) override;
    std::string AppPath() override { return appPath; }
    bool PrevInstance() override { return anotherShowRunning; }
    bool TakeMusic() override;
    std::unique_ptr<MMControl> CreateMMControl() override;
    void EndNow() override;
    void ShowUsage() override;
    void Refuse(const std::string& reason) override;
};

class FakeSettingsStore : public SettingsStore, public virtual CallLog {
public:
    bool settingsWritable = true;
    // By settingKey().
    std::map<std::string, std::string> settings;

    static std::string settingKey(std::string_view application, std::string_view section, std::string_view key);

    std::string ReadSetting(const std::string& application, const std::string& section, const std::string& key,
        const std::string& defaultValue) override;
    void WriteSetting(const std::string& application, const std::string& section, const std::string& key,
        const std::string& value) override;
};

class FakeMessages : public Messages, public virtual CallLog {
public:
    // What each report said, in order.
    std::vector<RuntimeError> reports;

    void MsgBox(const std::string& text, const std::string& title) override;
    void ReportUnhandled(const RuntimeError& error) override;
};

class FakeHostWindows : public HostWindows, public virtual CallLog {
public:
    // Host windows that exist for the embedding calls, with their client size.
    std::map<HWND, core::Size> hostWindows;
    // The window manager's windows; the root is the desktop's as well.
    std::set<HWND> windowManagerWindows;
    HWND rootWindow = 0x2a;
    std::string hostWindowVariable = "XSCREENSAVER_WINDOW";
    core::Size screenPixels { 1024, 768 };

    std::int32_t GetClientRect(HWND window, RECT& rect) override;
    std::int32_t GetWindowLongA(HWND window, std::int32_t index) override;
    std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) override;
    HWND SetParent(HWND child, HWND newParent) override;
    std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
        std::int32_t cy, std::uint32_t flags) override;
    HWND RootWindow() override { return rootWindow; }
    std::string HostWindowVariable() override { return hostWindowVariable; }
    bool IsDesktopWindow(HWND window) override;
    core::Size ScreenSizeOf(HWND) override { return screenPixels; }
    core::Size ScreenSizeTwips() override;
};

class FakeDesktopLink : public DesktopLink, public virtual CallLog {
public:
    // The owner window of the last ShellExecuteA.
    HWND shellExecuteOwner = 0;

    std::intptr_t ShellExecuteA(HWND owner, const std::string& operation, const std::string& file,
        const std::string& parameters, const std::string& directory, std::int32_t showCommand) override;
};

class FakeDesktop : public Desktop, public virtual CallLog {
public:
    void HideFromTaskbar(QWidget& window) override;
    void KeepOnTop(QWidget& window) override;
    void HoldInput(QWidget& window) override;
};

class FakePlatform final : public FakeSystemCalls,
                           public FakeSession,
                           public FakeSettingsStore,
                           public FakeMessages,
                           public FakeHostWindows,
                           public FakeDesktopLink,
                           public FakeDesktop {
public:
    const Platform& seams() const { return m_seams; }

private:
    Platform m_seams { *this, *this, *this, *this, *this, *this };
};

}
