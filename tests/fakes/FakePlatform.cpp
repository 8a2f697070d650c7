#include "tests/fakes/FakePlatform.h"

#include "core/Twips.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string number(long long value) { return std::to_string(value); }

}

bool CallLog::called(std::string_view call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

std::vector<std::string> CallLog::callsWith(std::string_view part) const
{
    std::vector<std::string> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
        [part](const std::string& call) { return call.find(part) != std::string::npos; });
    return found;
}

std::string CallLog::callList() const
{
    std::string list;
    for (const std::string& call : calls)
        list += (list.empty() ? "" : " ") + call;
    return list;
}

void FakeMMControl::setFileName(const std::string& fileName)
{
    m_fileName = fileName;
    writes.push_back("FileName=" + fileName);
}

void FakeMMControl::setNotify(bool notify) { writes.push_back(notify ? "Notify=1" : "Notify=0"); }

void FakeMMControl::setCommand(const std::string& command) { writes.push_back(command); }

void FakeMMControl::onDone(DoneHandler handler) { m_done = std::move(handler); }

void FakeMMControl::RaiseDone(std::int16_t notifyCode)
{
    if (m_done)
        m_done(notifyCode);
}

std::int32_t FakeSystemCalls::ShowCursor(bool show)
{
    cursorCount += show ? 1 : -1;
    calls.push_back(show ? "ShowCursor(1)" : "ShowCursor(0)");
    return cursorCount;
}

std::int32_t FakeSystemCalls::GetVersionExA(OSVERSIONINFO& info)
{
    if (info.dwOSVersionInfoSize != sizeof(OSVERSIONINFO))
        return 0;
    info.dwPlatformId = platformId;
    return 1;
}

std::int32_t FakeSystemCalls::RegOpenKeyA(HKEY root, const std::string& subKey, HKEY& result)
{
    calls.push_back("RegOpenKeyA(" + subKey + ")");
    if (root != HKEY_CURRENT_USER || !registry.contains(subKey))
        return ERROR_FILE_NOT_FOUND;
    result = m_nextKey++;
    m_keyPaths[result] = subKey;
    openKeys.push_back(result);
    return ERROR_SUCCESS;
}

std::int32_t FakeSystemCalls::RegQueryValueExA(HKEY key, const std::string& valueName, std::uint32_t& type,
    char* data, std::uint32_t& dataLength)
{
    const auto path = m_keyPaths.find(key);
    if (path == m_keyPaths.end())
        return ERROR_FILE_NOT_FOUND;
    const auto& values = registry[path->second];
    const auto value = values.find(valueName);
    if (value == values.end())
        return ERROR_FILE_NOT_FOUND;
    const auto size = static_cast<std::uint32_t>(value->second.data.size());
    type = value->second.type;
    if (size > dataLength) {
        dataLength = size;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, value->second.data.data(), size);
    dataLength = size;
    return ERROR_SUCCESS;
}

std::int32_t FakeSystemCalls::RegCloseKey(HKEY key)
{
    calls.push_back("RegCloseKey(" + number(static_cast<long long>(key)) + ")");
    const auto open = std::find(openKeys.begin(), openKeys.end(), key);
    if (open == openKeys.end())
        return ERROR_FILE_NOT_FOUND;
    openKeys.erase(open);
    return ERROR_SUCCESS;
}

std::int32_t FakeSystemCalls::SystemParametersInfoA(std::uint32_t action, std::uint32_t param, std::int32_t*,
    std::uint32_t)
{
    calls.push_back("SystemParametersInfoA(" + number(action) + "," + number(param) + ")");
    if (action == SPI_SCREENSAVERRUNNING)
        screenSaverRunning = param != 0;
    return 1;
}

std::int32_t FakeSystemCalls::VerifyScreenSavePwd(HWND)
{
    calls.push_back("VerifyScreenSavePwd(count=" + number(cursorCount) + ")");
    whilePasswordAsked();
    return passwordAnswer;
}

std::string FakeSession::EnvironmentVariable(const std::string& name)
{
    const auto found = environment.find(name);
    return found == environment.end() ? std::string() : found->second;
}

bool FakeSession::TakeMusic()
{
    calls.push_back("TakeMusic");
    return !anotherPlaysMusic;
}

std::unique_ptr<MMControl> FakeSession::CreateMMControl()
{
    auto control = std::make_unique<FakeMMControl>();
    controls.push_back(control.get());
    return control;
}

void FakeSession::EndNow() { calls.push_back("EndNow"); }

void FakeSession::ShowUsage() { calls.push_back("ShowUsage"); }

void FakeSession::Refuse(const std::string& reason) { calls.push_back("Refuse(" + reason + ")"); }

std::string FakeSettingsStore::settingKey(std::string_view application, std::string_view section, std::string_view key)
{
    std::string path = std::string(application) + "/" + std::string(section) + "/" + std::string(key);
    std::transform(path.begin(), path.end(), path.begin(),
        [](char letter) { return static_cast<char>(std::tolower(static_cast<unsigned char>(letter))); });
    return path;
}

std::string FakeSettingsStore::ReadSetting(const std::string& application, const std::string& section,
    const std::string& key, const std::string& defaultValue)
{
    const auto stored = settings.find(settingKey(application, section, key));
    return stored == settings.end() ? defaultValue : stored->second;
}

void FakeSettingsStore::WriteSetting(const std::string& application, const std::string& section,
    const std::string& key, const std::string& value)
{
    calls.push_back("WriteSetting(" + value + ")");
    if (!settingsWritable)
        throw RuntimeError::PathFileAccess();
    settings[settingKey(application, section, key)] = value;
}

void FakeMessages::MsgBox(const std::string& text, const std::string& title)
{
    calls.push_back("MsgBox(" + text + "|" + title + ")");
}

void FakeMessages::ReportUnhandled(const RuntimeError& error)
{
    calls.push_back("ReportUnhandled(" + number(error.number()) + ")");
    reports.push_back(error);
}

std::int32_t FakeHostWindows::GetClientRect(HWND window, RECT& rect)
{
    calls.push_back("GetClientRect(" + number(static_cast<long long>(window)) + ")");
    const auto host = hostWindows.find(window);
    if (host == hostWindows.end())
        throw RuntimeError::InvalidProcedureCall();
    rect = { 0, 0, host->second.width, host->second.height };
    return 1;
}

std::int32_t FakeHostWindows::GetWindowLongA(HWND, std::int32_t index)
{
    calls.push_back("GetWindowLongA(" + number(index) + ")");
    return 0;
}

std::int32_t FakeHostWindows::SetWindowLongA(HWND, std::int32_t index, std::int32_t value)
{
    calls.push_back("SetWindowLongA(" + number(index) + "," + number(value) + ")");
    return 1;
}

HWND FakeHostWindows::SetParent(HWND, HWND newParent)
{
    calls.push_back("SetParent(" + number(static_cast<long long>(newParent)) + ")");
    return 1;
}

std::int32_t FakeHostWindows::SetWindowPos(HWND, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
    std::int32_t cy, std::uint32_t flags)
{
    calls.push_back("SetWindowPos(" + number(static_cast<long long>(insertAfter)) + "," + number(x) + ","
        + number(y) + "," + number(cx) + "," + number(cy) + ",0x" + hex(flags) + ")");
    return 1;
}

bool FakeHostWindows::IsDesktopWindow(HWND window)
{
    return window == rootWindow || windowManagerWindows.contains(window);
}

core::Size FakeHostWindows::ScreenSizeTwips()
{
    return { screenPixels.width * Twips::PerPixel, screenPixels.height * Twips::PerPixel };
}

std::intptr_t FakeDesktopLink::ShellExecuteA(HWND owner, const std::string& operation, const std::string& file,
    const std::string& parameters, const std::string& directory, std::int32_t showCommand)
{
    shellExecuteOwner = owner;
    calls.push_back("ShellExecuteA(" + operation + "|" + file + "|" + parameters + "|" + directory + "|"
        + number(showCommand) + ")");
    return 42;
}

void FakeDesktop::HideFromTaskbar(QWidget&) { calls.push_back("HideFromTaskbar"); }

void FakeDesktop::KeepOnTop(QWidget&) { calls.push_back("KeepOnTop"); }

void FakeDesktop::HoldInput(QWidget&) { calls.push_back("HoldInput"); }

}
