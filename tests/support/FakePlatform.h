#pragma once

// A recording stand-in for the system, for tests. It can play the 95 family
// (platform id 1, a registry, a password service) as well as the NT family,
// and records every call that changes something so tests can check order.

#include "platform/Platform.h"

#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform {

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
    QStringList writes;

private:
    std::string m_fileName;
    DoneHandler m_done;
};

class FakePlatform final : public Platform {
public:
    struct RegistryValue {
        std::uint32_t type = REG_SZ;
        QByteArray data;
    };

    // The NT family by default; 1 plays the 95 family.
    std::uint32_t platformId = VER_PLATFORM_WIN32_NT;
    std::int32_t cursorCount = 0;
    // Keys by path, each holding named values.
    std::map<std::string, std::map<std::string, RegistryValue>> registry;
    std::vector<HKEY> openKeys;
    std::optional<bool> screenSaverRunning;
    std::int32_t passwordAnswer = 1;
    QString command;
    std::map<QString, QString> environment;
    QString appPath = QStringLiteral("/opt/korimbo");
    QSize screenPixels { 1024, 768 };
    bool anotherShowRunning = false;
    // Another process of the user plays the tune already.
    bool anotherPlaysMusic = false;
    HWND rootWindow = 0x2a;
    bool settingsWritable = true;
    std::map<QString, QString> settings;
    // The owner window of the last ShellExecuteA.
    HWND shellExecuteOwner = 0;

    // What happened, in order: "ShowCursor(0)", "RegCloseKey(7)", "MsgBox(text|title)",
    // "ReportUnhandled(13)", "EndNow", "VerifyScreenSavePwd", "SetParent(...)", ...
    QStringList calls;
    std::vector<FakeMMControl*> controls;

    static QString settingKey(const QString& application, const QString& section, const QString& key);

    std::int32_t ShowCursor(bool show) override;
    std::int32_t GetVersionExA(OSVERSIONINFO& info) override;
    std::int32_t RegOpenKeyA(HKEY root, const std::string& subKey, HKEY& result) override;
    std::int32_t RegQueryValueExA(HKEY key, const std::string& valueName, std::uint32_t& type, char* data,
        std::uint32_t& dataLength) override;
    std::int32_t RegCloseKey(HKEY key) override;
    std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t param, std::int32_t* pvParam,
        std::uint32_t winIni) override;
    std::int32_t VerifyScreenSavePwd(HWND window) override;
    std::intptr_t ShellExecuteA(HWND owner, const std::string& operation, const std::string& file,
        const std::string& parameters, const std::string& directory, std::int32_t showCommand) override;
    std::int32_t GetClientRect(HWND window, RECT& rect) override;
    std::int32_t GetWindowLongA(HWND window, std::int32_t index) override;
    std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) override;
    HWND SetParent(HWND child, HWND newParent) override;
    std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
        std::int32_t cy, std::uint32_t flags) override;
    void MsgBox(const QString& text, const QString& title) override;
    void ReportUnhandled(const RuntimeError& error) override;
    QString ReadSetting(const QString& application, const QString& section, const QString& key,
        const QString& defaultValue) override;
    void WriteSetting(const QString& application, const QString& section, const QString& key,
        const QString& value) override;
    bool PrevInstance() override;
    QString Command() override { return command; }
    QString EnvironmentVariable(const QString& name) override
    {
        const auto found = environment.find(name);
        return found == environment.end() ? QString() : found->second;
    }
    QString AppPath() override { return appPath; }
    void EndNow() override;
    bool TakeMusic() override;
    HWND RootWindow() override { return rootWindow; }
    bool IsDesktopWindow(HWND window) override;
    QSize ScreenSizeOf(HWND) override { return screenPixels; }
    void Refuse(const QString& reason) override;
    QSize ScreenSizeTwips() override;
    void HideFromTaskbar(QWidget& window) override;
    void HoldInput(QWidget& window) override;
    std::unique_ptr<MMControl> CreateMMControl() override;

    // Host windows that exist for the embedding calls, with their client size.
    std::map<HWND, QSize> hostWindows;
    // The window manager's windows; the root is the desktop's as well.
    std::set<HWND> windowManagerWindows;

private:
    HKEY m_nextKey = 1;
    std::map<HKEY, std::string> m_keyPaths;
};

}
