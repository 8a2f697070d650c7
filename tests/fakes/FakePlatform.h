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

namespace korimbo::fakes {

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

class FakeTunePlayer final : public core::TunePlayer {
public:
    void Open(const std::string& file) override;
    void Play() override;
    void Close() override;
    void OnEnd(EndHandler handler) override;

    // What the system does once the tune has played to its end.
    void RaiseEnd();

    // What was asked, in order: "Open(<file>)", "Play", "Close".
    std::vector<std::string> calls;

private:
    EndHandler m_end;
};

class FakeSystemCalls : public core::SystemCalls, public virtual CallLog {
public:
    struct RegistryValue {
        core::RegistryValueType type = core::RegistryValueType::Text;
        std::string data;
    };

    // The NT family by default; 1 plays the 95 family.
    core::PlatformId platformId = core::PlatformId::NtFamily;
    std::int32_t cursorCount = 0;
    // Keys by path, each holding named values.
    std::map<std::string, std::map<std::string, RegistryValue>> registry;
    std::vector<core::RegistryKey> openKeys;
    std::optional<bool> screenSaverRunning;
    std::int32_t passwordAnswer = 1;
    // What happens while the password check waits for the user.
    std::function<void()> whilePasswordAsked = [] { };

    std::int32_t ShowCursor(bool show) override;
    std::int32_t GetVersionExA(core::VersionRecord& info) override;
    core::RegistryResult RegOpenKeyA(
        core::RegistryKey root, const std::string& subKey, core::RegistryKey& result) override;
    core::RegistryResult RegQueryValueExA(core::RegistryKey key, const std::string& valueName,
        core::RegistryValueType& type, char* data, std::uint32_t& dataLength) override;
    core::RegistryResult RegCloseKey(core::RegistryKey key) override;
    std::int32_t SystemParametersInfoA(core::SystemParameter action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) override;
    std::int32_t VerifyScreenSavePwd(core::WindowId window) override;

private:
    std::uintptr_t m_nextKey = 1;
    std::map<core::RegistryKey, std::string> m_keyPaths;
};

class FakeSession : public core::Session, public virtual CallLog {
public:
    std::string command;
    std::map<std::string, std::string> environment;
    std::string appPath = "/opt/korimbo";
    bool anotherShowRunning = false;
    // Another process of the user plays the tune already.
    bool anotherPlaysMusic = false;
    std::vector<FakeTunePlayer*> tunes;

    std::string Command() override { return command; }
    std::string EnvironmentVariable(const std::string& name) override;
    std::string AppPath() override { return appPath; }
    bool PrevInstance() override { return anotherShowRunning; }
    bool TakeMusic() override;
    std::unique_ptr<core::TunePlayer> CreateTunePlayer() override;
    void EndNow() override;
    void ShowUsage() override;
    void Refuse(const std::string& reason) override;
};

class FakeSettingsStore : public core::SettingsStore, public virtual CallLog {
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

class FakeMessages : public core::Messages, public virtual CallLog {
public:
    // What each report said, in order.
    std::vector<core::RuntimeError> reports;

    void MsgBox(const std::string& text, const std::string& title) override;
    void ReportUnhandled(const core::RuntimeError& error) override;
};

class FakeHostWindows : public core::HostWindows, public virtual CallLog {
public:
    // Host windows that exist for the embedding calls, with their client size.
    std::map<core::WindowId, core::Size> hostWindows;
    // The window manager's windows; the root is the desktop's as well.
    std::set<core::WindowId> windowManagerWindows;
    core::WindowId rootWindow = 0x2a;
    std::string hostWindowVariable = "XSCREENSAVER_WINDOW";
    core::Size screenPixels { 1024, 768 };

    std::int32_t GetClientRect(core::WindowId window, core::WindowRect& rect) override;
    std::int32_t GetWindowLongA(core::WindowId window, core::WindowLong index) override;
    std::int32_t SetWindowLongA(core::WindowId window, core::WindowLong index, std::int32_t value) override;
    core::WindowId SetParent(core::WindowId child, core::WindowId newParent) override;
    std::int32_t SetWindowPos(core::WindowId window, core::WindowId insertAfter, std::int32_t x, std::int32_t y,
        std::int32_t cx, std::int32_t cy, core::Placement flags) override;
    core::WindowId RootWindow() override { return rootWindow; }
    std::string HostWindowVariable() override { return hostWindowVariable; }
    bool IsDesktopWindow(core::WindowId window) override;
    core::Size ScreenSizeOf(core::WindowId) override { return screenPixels; }
    core::Size ScreenSizeTwips() override;
};

class FakeDesktopLink : public core::DesktopLink, public virtual CallLog {
public:
    // The owner window of the last OpenAddress.
    core::WindowId addressOwner = 0;

    bool OpenAddress(core::WindowId owner, const std::string& address) override;
};

class FakeDesktop : public qt::Desktop, public virtual CallLog {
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
    const core::Platform& seams() const { return m_seams; }

private:
    core::Platform m_seams { *this, *this, *this, *this, *this, *this };
};

}
