#pragma once

// The system on a Linux (X11) desktop. It answers as the NT family does: the
// session's own locker, not the screen saver, asks for the password there.

#include "platform/Platform.h"
#include "platform/linux/IniSettingsStore.h"
#include "platform/linux/InputHold.h"
#include "platform/linux/ShowLockName.h"
#include "platform/linux/UserLock.h"
#include "platform/linux/SignalWatch.h"
#include "platform/linux/X11Embedding.h"

#include <QCoreApplication>
#include <QStringList>

namespace platform {

class LinuxPlatform final : public Platform {
public:
    // `arguments`: the program's own, without its name; by default those
    // the toolkit was given. Needs the application object: from here on
    // SIGTERM, SIGINT and SIGHUP end the program as EndNow does.
    explicit LinuxPlatform(QStringList arguments = QCoreApplication::arguments().mid(1));
    ~LinuxPlatform() override;
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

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
    QString Command() override;
    QString EnvironmentVariable(const QString& name) override;
    QString AppPath() override;
    void EndNow() override;
    bool TakeMusic() override;
    HWND RootWindow() override;
    bool IsDesktopWindow(HWND window) override;
    QSize ScreenSizeOf(HWND window) override;
    void Refuse(const QString& reason) override;
    QSize ScreenSizeTwips() override;
    void HideFromTaskbar(QWidget& window) override;
    void HoldInput(QWidget& window) override;
    std::unique_ptr<MMControl> CreateMMControl() override;

private:
    QStringList m_arguments;
    std::int32_t m_cursorCount = 0;
    IniSettingsStore m_settings;
    // One show per display, one tune per user whatever the displays.
    UserLock m_showLock { UserLock::PathFor(ShowLockName()) };
    UserLock m_musicLock { UserLock::PathFor(QStringLiteral("music")) };
    X11Embedding m_embedding;
    InputHold m_input;
    SignalWatch m_signals { [this](int) { EndNow(); } };
};

}
