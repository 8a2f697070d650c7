/*
 * Carries out the services that several windows share, each through the installed Platform that
 * Sys() returns, so InstallPlatform must run first. Program holds the state they share.
 * GetOsFamily fills OsInfo, StartSaver stores the family and UsePassword from it, and
 * ShowChecksPassword reads both. As a result, SetSystemKeys does nothing unless the family is 95
 * and the password flag is 1. EndSaver restores the pointer and the keys, ignoring a failure in
 * either, before ending the program.
 */
#include "SSaver1/SSaver1.h"

#include "core/NumericText.h"
#include "qt/CoreTypes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace SSaver1 {

using namespace platform;

namespace {

constexpr std::uint32_t OsInfoSize = 148;
constexpr std::uint32_t RegistryBufferSize = 2048;
constexpr int DwordDigits = 3;

// Never destroyed by exit(), like the windows (see SingleForm): main()
// uninstalls the platform while the toolkit lives.
std::unique_ptr<Platform>& installed()
{
    // Allocated and never freed, so no static destructor runs for it at exit.
    static auto* system = new std::unique_ptr<Platform>();
    return *system;
}

// Each registry step runs even after one failed; the first failure is kept.
template <class Step>
void runStep(bool& failed, Step&& step)
{
    try {
        step();
    } catch (const RuntimeError&) {
        failed = true;
    }
}

}

void InstallPlatform(std::unique_ptr<Platform> system) { installed() = std::move(system); }

Platform& Sys() { return *installed(); }

void HideCursor()
{
    // Calls until the returned count drops below zero, so the pointer is hidden however many
    // earlier calls raised the count.
    while (Sys().ShowCursor(false) >= 0) { }
}

void RevealCursor()
{
    while (Sys().ShowCursor(true) < 0) { }
}

std::string GetOsFamily()
{
    Program.OsInfo.dwOSVersionInfoSize = OsInfoSize;
    Sys().GetVersionExA(Program.OsInfo);
    switch (Program.OsInfo.dwPlatformId) {
    case VER_PLATFORM_WIN32_WINDOWS:
        return std::string(Family95);
    case VER_PLATFORM_WIN32_NT:
        return std::string(FamilyNT);
    default:
        return std::string(FamilyUnknown);
    }
}

QString ReadRegistryValue(HKEY root, const QString& subKey, const QString& valueName)
{
    bool failed = false;
    HKEY key = 0;
    std::int32_t lastResult = ERROR_SUCCESS;
    std::array<char, RegistryBufferSize> buffer {};
    std::uint32_t dataLength = 0;
    std::uint32_t type = 0;
    QString bufferText;

    runStep(failed, [&] { lastResult = Sys().RegOpenKeyA(root, subKey.toLatin1().toStdString(), key); });
    runStep(failed, [&] { buffer.fill(' '); });
    runStep(failed, [&] { dataLength = RegistryBufferSize; });
    runStep(failed, [&] {
        lastResult = Sys().RegQueryValueExA(key, valueName.toLatin1().toStdString(), type, buffer.data(), dataLength);
        // The whole buffer becomes text, padding blanks included; the length cut below trims it.
        bufferText = QString::fromLatin1(buffer.data(), RegistryBufferSize);
    });

    QString result;
    if (!failed && lastResult == ERROR_SUCCESS) {
        if (type == REG_DWORD) {
            std::uint32_t number = 0;
            std::memcpy(&number, buffer.data(), sizeof number);
            // Padded to at least three digits, so 1 becomes "001".
            result = QStringLiteral("%1").arg(number, DwordDigits, 10, QLatin1Char('0'));
        } else {
            result = bufferText;
        }
        // The stored length counts a string's terminating zero; for a number
        // it is 4, which keeps the first three formatted digits.
        result = result.left(std::max<qsizetype>(0, static_cast<qsizetype>(dataLength) - 1));
    } else {
        // This is also the result of any failed step, and CInt throws on this text.
        result = QStringLiteral("Not Found");
    }
    // Runs even after a failure, when key may still be 0.
    runStep(failed, [&] { Sys().RegCloseKey(key); });
    return result;
}

bool ShowChecksPassword() { return Program.OsFamily == Family95 && Program.UsePassword == 1; }

void SetSystemKeys(const QString& action)
{
    // Outside a password check, both actions do nothing.
    if (!ShowChecksPassword())
        return;
    // Actions match without regard to case; any other word does nothing.
    if (action.toLower() == QStringLiteral("disable")) {
        std::int32_t unused = 0;
        Sys().SystemParametersInfoA(SPI_SCREENSAVERRUNNING, 1, &unused, 0);
    }
    if (action.toLower() == QStringLiteral("enable")) {
        std::int32_t unused = 0;
        Sys().SystemParametersInfoA(SPI_SCREENSAVERRUNNING, 0, &unused, 0);
    }
}

void EndSaver()
{
    try {
        RevealCursor();
    } catch (const RuntimeError&) {
    }
    try {
        SetSystemKeys(QStringLiteral("enable"));
    } catch (const RuntimeError&) {
    }
    // Reached even when both steps above failed.
    Sys().EndNow();
}

QString ReadSetting(const QString& application, const QString& section, const QString& key, int defaultValue)
{
    return Sys().ReadSetting(application, section, key, QString::number(defaultValue));
}

std::int16_t ReadMusicOption()
{
    // A setting that is not a number makes CInt throw to the caller.
    const std::int16_t music = CInt(FromQt(ReadSetting(ShowApplication, OptionsSection, MusicKey, MusicDefault)));
    // One tune per session, however many screens show the scene.
    return music == 1 && !Sys().TakeMusic() ? 0 : music;
}

void WriteSetting(const QString& application, const QString& section, const QString& key, const QString& value)
{
    Sys().WriteSetting(application, section, key, value);
}

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const RuntimeError& error) {
        // Only RuntimeError is caught here; other exceptions pass on.
        Sys().ReportUnhandled(error);
    }
}

}
