/*
 * Each fake system call is recorded as text and then answered from the state a test has set: a
 * registry map, a cursor count, settings, host window sizes and an answer to the password check.
 * All the fakes inherit one CallLog virtually, so FakePlatform keeps a single calls list, and
 * tests can read the order of calls across every seam. Tune players are the exception, because
 * each one logs into its own calls list. Registry handles come from a counter and map back to the
 * key path they opened.
 */
#include "tests/fakes/FakePlatform.h"

#include "core/Twips.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace korimbo::fakes {

namespace {

// Lowercase hex digits with no prefix; callers add "0x". The 16-byte buffer fits the 8 digits of
// any 32-bit value.
std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string number(long long value) { return std::to_string(value); }

}

// Only an entry equal to the whole string matches; callsWith finds substrings.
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

void FakeTunePlayer::Open(const std::string& file) { calls.push_back("Open(" + file + ")"); }

void FakeTunePlayer::Play() { calls.push_back("Play"); }

void FakeTunePlayer::Close() { calls.push_back("Close"); }

// A later handler replaces the earlier one; RaiseEnd does nothing until a handler is set.
void FakeTunePlayer::OnEnd(EndHandler handler) { m_end = std::move(handler); }

void FakeTunePlayer::RaiseEnd()
{
    if (m_end)
        m_end();
}

std::int32_t FakeSystemCalls::ShowCursor(bool show)
{
    // Works like a display counter: starting from −1, as showing() sets it, a show call returns 0.
    cursorCount += show ? 1 : -1;
    calls.push_back(show ? "ShowCursor(1)" : "ShowCursor(0)");
    return cursorCount;
}

std::int32_t FakeSystemCalls::GetVersionExA(core::VersionRecord& info)
{
    // The caller must set size to the record's size first; otherwise the call returns 0 and
    // platformId stays unchanged.
    if (info.size != sizeof(core::VersionRecord))
        return 0;
    info.platformId = platformId;
    return 1;
}

core::RegistryResult FakeSystemCalls::RegOpenKeyA(
    core::RegistryKey root, const std::string& subKey, core::RegistryKey& result)
{
    // Logged before the checks, so failed opens show in the log too.
    calls.push_back("RegOpenKeyA(" + subKey + ")");
    // Only the current user's root is known, and the path must match a registry entry exactly.
    if (root != core::RegistryKey::CurrentUser || !registry.contains(subKey))
        return core::RegistryResult::FileNotFound;
    // Handles count up from 1 and are never handed out twice, so each open gets a new one.
    result = static_cast<core::RegistryKey>(m_nextKey++);
    m_keyPaths[result] = subKey;
    openKeys.push_back(result);
    return core::RegistryResult::Ok;
}

core::RegistryResult FakeSystemCalls::RegQueryValueExA(core::RegistryKey key, const std::string& valueName,
    core::RegistryValueType& type, char* data, std::uint32_t& dataLength)
{
    const auto path = m_keyPaths.find(key);
    if (path == m_keyPaths.end())
        return core::RegistryResult::FileNotFound;
    const auto& values = registry[path->second];
    const auto value = values.find(valueName);
    if (value == values.end())
        return core::RegistryResult::FileNotFound;
    // The value's length is checked against the caller's buffer. If it is too long, only the
    // needed length and the type are set and MoreData is returned: a one-character value with
    // dataLength 0 gives dataLength 1. A value that fits is copied raw, with no terminator added.
    const auto size = static_cast<std::uint32_t>(value->second.data.size());
    type = value->second.type;
    if (size > dataLength) {
        dataLength = size;
        return core::RegistryResult::MoreData;
    }
    std::memcpy(data, value->second.data.data(), size);
    dataLength = size;
    return core::RegistryResult::Ok;
}

core::RegistryResult FakeSystemCalls::RegCloseKey(core::RegistryKey key)
{
    calls.push_back("RegCloseKey(" + number(static_cast<long long>(key)) + ")");
    // Each close removes one open handle, so closing the same handle a second time gives
    // FileNotFound.
    const auto open = std::find(openKeys.begin(), openKeys.end(), key);
    if (open == openKeys.end())
        return core::RegistryResult::FileNotFound;
    openKeys.erase(open);
    return core::RegistryResult::Ok;
}

std::int32_t FakeSystemCalls::SystemParametersInfoA(core::SystemParameter action, std::uint32_t param, std::int32_t*,
    std::uint32_t)
{
    calls.push_back("SystemParametersInfoA(" + number(static_cast<long long>(action)) + "," + number(param) + ")");
    // Only the screen-saver-running action changes state; the pointer and the last argument are
    // ignored, and every call returns 1.
    if (action == core::SystemParameter::ScreenSaverRunning)
        screenSaverRunning = param != 0;
    return 1;
}

std::int32_t FakeSystemCalls::VerifyScreenSavePwd(core::WindowId)
{
    // Logs the cursor count at the moment of asking, so tests can check whether the pointer was
    // shown during the prompt. The test's hook then runs before the answer is returned.
    calls.push_back("VerifyScreenSavePwd(count=" + number(cursorCount) + ")");
    whilePasswordAsked();
    return passwordAnswer;
}

std::string FakeSession::EnvironmentVariable(const std::string& name)
{
    const auto found = environment.find(name);
    // A variable that is not set reads as an empty string.
    return found == environment.end() ? std::string() : found->second;
}

bool FakeSession::TakeMusic()
{
    calls.push_back("TakeMusic");
    return !anotherPlaysMusic;
}

std::unique_ptr<core::TunePlayer> FakeSession::CreateTunePlayer()
{
    auto tune = std::make_unique<FakeTunePlayer>();
    tunes.push_back(tune.get());
    // The fake keeps only a raw pointer, while the caller owns the player, so an entry in tunes is
    // valid only as long as the caller keeps that player.
    return tune;
}

void FakeSession::EndNow() { calls.push_back("EndNow"); }

void FakeSession::ShowUsage() { calls.push_back("ShowUsage"); }

void FakeSession::Refuse(const std::string& reason) { calls.push_back("Refuse(" + reason + ")"); }

std::string FakeSettingsStore::settingKey(std::string_view application, std::string_view section, std::string_view key)
{
    std::string path = std::string(application) + "/" + std::string(section) + "/" + std::string(key);
    // Lowercasing makes lookups ignore case: ("App", "Sec", "Key") and ("app", "SEC", "key") both
    // map to "app/sec/key".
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
    // Logged before the writable check, so a refused write still appears in the log even though
    // nothing is stored.
    calls.push_back("WriteSetting(" + value + ")");
    if (!settingsWritable)
        throw core::RuntimeError::PathFileAccess();
    settings[settingKey(application, section, key)] = value;
}

void FakeMessages::MsgBox(const std::string& text, const std::string& title)
{
    calls.push_back("MsgBox(" + text + "|" + title + ")");
}

void FakeMessages::ReportUnhandled(const core::RuntimeError& error)
{
    calls.push_back("ReportUnhandled(" + number(error.number()) + ")");
    // Keeps a copy of the error, so tests can inspect what was reported beyond its number.
    reports.push_back(error);
}

std::int32_t FakeHostWindows::GetClientRect(core::WindowId window, core::WindowRect& rect)
{
    calls.push_back("GetClientRect(" + number(static_cast<long long>(window)) + ")");
    const auto host = hostWindows.find(window);
    // An unknown window throws rather than returning 0.
    if (host == hostWindows.end())
        throw core::RuntimeError::InvalidProcedureCall();
    // The client rectangle always starts at 0, 0 and takes the size given for that host window.
    rect = { 0, 0, host->second.width, host->second.height };
    return 1;
}

std::int32_t FakeHostWindows::GetWindowLongA(core::WindowId, core::WindowLong index)
{
    calls.push_back("GetWindowLongA(" + number(static_cast<long long>(index)) + ")");
    // Every style read returns 0 with no bits set.
    return 0;
}

std::int32_t FakeHostWindows::SetWindowLongA(core::WindowId, core::WindowLong index, std::int32_t value)
{
    calls.push_back("SetWindowLongA(" + number(static_cast<long long>(index)) + "," + number(value) + ")");
    return 1;
}

core::WindowId FakeHostWindows::SetParent(core::WindowId, core::WindowId newParent)
{
    calls.push_back("SetParent(" + number(static_cast<long long>(newParent)) + ")");
    return 1;
}

std::int32_t FakeHostWindows::SetWindowPos(core::WindowId, core::WindowId insertAfter, std::int32_t x, std::int32_t y,
    std::int32_t cx, std::int32_t cy, core::Placement flags)
{
    // Logs every placement argument except the window itself, with the flags in hex.
    calls.push_back("SetWindowPos(" + number(static_cast<long long>(insertAfter)) + "," + number(x) + ","
        + number(y) + "," + number(cx) + "," + number(cy) + ",0x" + hex(static_cast<std::uint32_t>(flags)) + ")");
    return 1;
}

bool FakeHostWindows::IsDesktopWindow(core::WindowId window)
{
    // The root window counts as a desktop window, alongside every window-manager window listed.
    return window == rootWindow || windowManagerWindows.contains(window);
}

core::Size FakeHostWindows::ScreenSizeTwips()
{
    // The fake screen's pixel size times PerPixel, so the default 1024 by 768 is converted to
    // twips.
    return { screenPixels.width * core::Twips::PerPixel, screenPixels.height * core::Twips::PerPixel };
}

bool FakeDesktopLink::OpenAddress(core::WindowId owner, const std::string& address)
{
    // Remembers the owner for tests to check and always reports that the address opened.
    addressOwner = owner;
    calls.push_back("OpenAddress(" + address + ")");
    return true;
}

// The desktop calls only record themselves and change no state.
void FakeDesktop::HideFromTaskbar(QWidget&) { calls.push_back("HideFromTaskbar"); }

void FakeDesktop::KeepOnTop(QWidget&) { calls.push_back("KeepOnTop"); }

void FakeDesktop::HoldInput(QWidget&) { calls.push_back("HoldInput"); }

}
