/*
 * Implements the platform interface for tests with plain in-memory state that each test sets
 * directly. Most methods append a short text record to calls, so tests can check both what
 * happened and in what order. The registry is a nested map opened through handles counted from 1,
 * and settings live in a map keyed by the case-folded application, section and key names.
 * FakeMMControl records what is written to it and calls its done handler only when a test raises
 * it. CreateMMControl hands ownership to the caller and keeps a raw pointer in controls for the
 * test.
 */
#include "support/FakePlatform.h"

#include "core/Twips.h"

#include <algorithm>
#include <cstring>

namespace platform {

void FakeMMControl::setFileName(const std::string& fileName)
{
    // Kept so that fileName() returns what was set, in addition to the record in writes.
    m_fileName = fileName;
    writes << QStringLiteral("FileName=") + QString::fromStdString(fileName);
}

void FakeMMControl::setNotify(bool notify) { writes << QStringLiteral("Notify=%1").arg(notify ? 1 : 0); }

void FakeMMControl::setCommand(const std::string& command) { writes << QString::fromStdString(command); }

void FakeMMControl::onDone(DoneHandler handler) { m_done = std::move(handler); }

void FakeMMControl::RaiseDone(std::int16_t notifyCode)
{
    // Does nothing until onDone has set a handler, so a code raised before then is dropped.
    if (m_done)
        m_done(notifyCode);
}

QString FakePlatform::settingKey(const QString& application, const QString& section, const QString& key)
{
    // Joins the three names with slashes and case-folds the whole, so names that differ only in
    // case share one entry: "Korimbo ScreenSaver" and "Korimbo Screensaver" give the same key.
    return (application + u'/' + section + u'/' + key).toCaseFolded();
}

std::int32_t FakePlatform::ShowCursor(bool show)
{
    // Keeps a running display count: from 0, one hide gives -1 and a show after it gives 0 again.
    // The new count is returned.
    cursorCount += show ? 1 : -1;
    calls << QStringLiteral("ShowCursor(%1)").arg(show ? 1 : 0);
    return cursorCount;
}

std::int32_t FakePlatform::GetVersionExA(OSVERSIONINFO& info)
{
    // Callers must set the size field first; otherwise nothing is filled in and 0 signals failure.
    if (info.dwOSVersionInfoSize != sizeof(OSVERSIONINFO))
        return 0;
    info.dwPlatformId = platformId;
    return 1;
}

std::int32_t FakePlatform::RegOpenKeyA(HKEY root, const std::string& subKey, HKEY& result)
{
    // Logged before the checks, so failed opens appear in calls too.
    calls << QStringLiteral("RegOpenKeyA(%1)").arg(QString::fromStdString(subKey));
    // Only paths under HKEY_CURRENT_USER that the test put into registry can be opened.
    if (root != HKEY_CURRENT_USER || !registry.contains(subKey))
        return ERROR_FILE_NOT_FOUND;
    // Handles count up from 1 and are never reused within one fake. openKeys lets tests check that
    // every key opened is also closed.
    result = m_nextKey++;
    m_keyPaths[result] = subKey;
    openKeys.push_back(result);
    return ERROR_SUCCESS;
}

std::int32_t FakePlatform::RegQueryValueExA(HKEY key, const std::string& valueName, std::uint32_t& type, char* data,
    std::uint32_t& dataLength)
{
    const auto path = m_keyPaths.find(key);
    if (path == m_keyPaths.end())
        return ERROR_FILE_NOT_FOUND;
    const auto& values = registry[path->second];
    const auto value = values.find(valueName);
    if (value == values.end())
        return ERROR_FILE_NOT_FOUND;
    const auto size = static_cast<std::uint32_t>(value->second.data.size());
    // Queries are not logged. The type is set before the size check, so a caller learns it even
    // when the buffer is too small. In that case dataLength becomes the needed size and nothing is
    // copied: a 1-byte value with dataLength 0 gives ERROR_MORE_DATA and dataLength 1.
    type = value->second.type;
    if (size > dataLength) {
        dataLength = size;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, value->second.data.constData(), size);
    dataLength = size;
    return ERROR_SUCCESS;
}

std::int32_t FakePlatform::RegCloseKey(HKEY key)
{
    calls << QStringLiteral("RegCloseKey(%1)").arg(key);
    // Removes one matching handle, so closing the same handle twice fails the second time with
    // ERROR_FILE_NOT_FOUND.
    const auto open = std::find(openKeys.begin(), openKeys.end(), key);
    if (open == openKeys.end())
        return ERROR_FILE_NOT_FOUND;
    openKeys.erase(open);
    return ERROR_SUCCESS;
}

std::int32_t FakePlatform::SystemParametersInfoA(std::uint32_t action, std::uint32_t param, std::int32_t*,
    std::uint32_t)
{
    calls << QStringLiteral("SystemParametersInfoA(%1,%2)").arg(action).arg(param);
    // Only this action changes state. screenSaverRunning stays empty until it is called, so tests
    // can tell "never set" from false.
    if (action == SPI_SCREENSAVERRUNNING)
        screenSaverRunning = param != 0;
    return 1;
}

std::int32_t FakePlatform::VerifyScreenSavePwd(HWND)
{
    // Records the cursor count at the moment of the prompt, so tests can check the cursor state
    // then. The answer is whatever the test put in passwordAnswer.
    calls << QStringLiteral("VerifyScreenSavePwd(count=%1)").arg(cursorCount);
    return passwordAnswer;
}

std::intptr_t FakePlatform::ShellExecuteA(HWND owner, const std::string& operation, const std::string& file,
    const std::string& parameters, const std::string& directory, std::int32_t showCommand)
{
    // The owner is kept apart from the text record, so tests can compare it with a window id.
    shellExecuteOwner = owner;
    calls << QStringLiteral("ShellExecuteA(%1|%2|%3|%4|%5)")
                 .arg(QString::fromStdString(operation), QString::fromStdString(file),
                     QString::fromStdString(parameters), QString::fromStdString(directory))
                 .arg(showCommand);
    return 42;
}

std::int32_t FakePlatform::GetClientRect(HWND window, RECT& rect)
{
    calls << QStringLiteral("GetClientRect(%1)").arg(window);
    // Unknown windows throw InvalidProcedureCall instead of returning 0. Known ones report a rect
    // from 0,0 to their stored width and height.
    const auto host = hostWindows.find(window);
    if (host == hostWindows.end())
        throw RuntimeError::InvalidProcedureCall();
    rect = { 0, 0, host->second.width(), host->second.height() };
    return 1;
}

std::int32_t FakePlatform::GetWindowLongA(HWND, std::int32_t index)
{
    calls << QStringLiteral("GetWindowLongA(%1)").arg(index);
    // Reports no style bits, so any bits later set come only from the caller's own flags.
    return 0;
}

std::int32_t FakePlatform::SetWindowLongA(HWND, std::int32_t index, std::int32_t value)
{
    calls << QStringLiteral("SetWindowLongA(%1,%2)").arg(index).arg(value);
    return 1;
}

HWND FakePlatform::SetParent(HWND, HWND newParent)
{
    calls << QStringLiteral("SetParent(%1)").arg(newParent);
    return 1;
}

std::int32_t FakePlatform::SetWindowPos(HWND, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
    std::int32_t cy, std::uint32_t flags)
{
    // Flags are written in lower-case hex without padding: 23 shows as 0x17.
    calls << QStringLiteral("SetWindowPos(%1,%2,%3,%4,%5,0x%6)")
                 .arg(insertAfter)
                 .arg(x)
                 .arg(y)
                 .arg(cx)
                 .arg(cy)
                 .arg(flags, 0, 16);
    return 1;
}

void FakePlatform::MsgBox(const QString& text, const QString& title)
{
    calls << QStringLiteral("MsgBox(%1|%2)").arg(text, title);
}

void FakePlatform::ReportUnhandled(const RuntimeError& error)
{
    calls << QStringLiteral("ReportUnhandled(%1)").arg(error.number());
}

QString FakePlatform::ReadSetting(const QString& application, const QString& section, const QString& key,
    const QString& defaultValue)
{
    // Unlike writes, reads are not recorded; a missing key yields the caller's default.
    const auto stored = settings.find(settingKey(application, section, key));
    return stored == settings.end() ? defaultValue : stored->second;
}

void FakePlatform::WriteSetting(const QString& application, const QString& section, const QString& key,
    const QString& value)
{
    // Recorded before the writable check, so a refused write still appears in calls. The throw
    // then leaves the old value in settings.
    calls << QStringLiteral("WriteSetting(%1)").arg(value);
    if (!settingsWritable)
        throw RuntimeError::PathFileAccess();
    settings[settingKey(application, section, key)] = value;
}

bool FakePlatform::PrevInstance() { return anotherShowRunning; }

void FakePlatform::EndNow() { calls << QStringLiteral("EndNow"); }

bool FakePlatform::TakeMusic()
{
    calls << QStringLiteral("TakeMusic");
    // Answers yes unless the test says another process already plays the tune.
    return !anotherPlaysMusic;
}

bool FakePlatform::IsDesktopWindow(HWND window)
{
    // The root window counts as the desktop, as does each window-manager window the test lists.
    return window == rootWindow || windowManagerWindows.contains(window);
}

void FakePlatform::Refuse(const QString& reason) { calls << QStringLiteral("Refuse(%1)").arg(reason); }

// Scales both pixel dimensions by the twips factor.
QSize FakePlatform::ScreenSizeTwips() { return screenPixels * Twips::PerPixel; }

void FakePlatform::HideFromTaskbar(QWidget&) { calls << QStringLiteral("HideFromTaskbar"); }

void FakePlatform::HoldInput(QWidget&) { calls << QStringLiteral("HoldInput"); }

std::unique_ptr<MMControl> FakePlatform::CreateMMControl()
{
    // The caller owns the control. controls keeps only a raw pointer, usable while the caller
    // still holds the control.
    auto control = std::make_unique<FakeMMControl>();
    controls.push_back(control.get());
    return control;
}

}
