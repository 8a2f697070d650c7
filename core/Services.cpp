/*
 * Carries out the shared services over the system interface that Sys() gives: the pointer, the
 * system's family and registry, the system keys, the stored options and the guard around window
 * handlers. GetOsFamily's answer and the UsePassword flag that StartSaver reads from the registry
 * both go into Program, and ShowChecksPassword combines them, so SetSystemKeys and the close query
 * act on the password only after both are set. EndSaver undoes HideCursor and the key lock before
 * ending the run.
 */
#include "core/SSaver1.h"

#include "core/NumericText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

namespace korimbo::core {

namespace {

constexpr std::uint32_t OsInfoSize = 148;
// The registry buffer's size in bytes, which is also the length the query is first offered.
constexpr std::uint32_t RegistryBufferSize = 2048;
// A number is written with at least three digits, zeros in front.
constexpr const char* DwordFormat = "%03u";

// Each registry step runs even after one failed; the first failure is kept.
template <class Step>
void runStep(bool& failed, Step&& step)
{
    // Only RuntimeError is caught; any other exception leaves ReadRegistryValue at once, and once
    // set the flag stays set.
    try {
        step();
    } catch (const RuntimeError&) {
        failed = true;
    }
}

// Equal only when the lengths match and each letter of `text`, lowered, equals the one in
// `lowerCase`, which must be lower case already: "Disable" matches "disable", "disabled" does not.
bool sameLetters(std::string_view text, std::string_view lowerCase)
{
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}

void HideCursor()
{
    // Hides as often as needed until the returned count is negative, so the pointer ends hidden
    // however many times it was shown before.
    while (Sys().system.ShowCursor(false) >= 0) { }
}

void RevealCursor()
{
    // The mirror of HideCursor: shows until the count is back at zero or above.
    while (Sys().system.ShowCursor(true) < 0) { }
}

std::string GetOsFamily()
{
    // The size field is set before each query fills the record, which stays in Program after the
    // call.
    Program.OsInfo.size = OsInfoSize;
    Sys().system.GetVersionExA(Program.OsInfo);
    switch (Program.OsInfo.platformId) {
    case PlatformId::Windows95Family:
        return std::string(Family95);
    case PlatformId::NtFamily:
        return std::string(FamilyNT);
    // Any other platform answers FamilyUnknown, for which ShowChecksPassword is false.
    default:
        return std::string(FamilyUnknown);
    }
}

std::string ReadRegistryValue(RegistryKey root, std::string_view subKey, std::string_view valueName)
{
    bool failed = false;
    RegistryKey key {};
    RegistryResult lastResult = RegistryResult::Ok;
    std::array<char, RegistryBufferSize> buffer {};
    std::uint32_t dataLength = 0;
    RegistryValueType type {};

    runStep(failed, [&] { lastResult = Sys().system.RegOpenKeyA(root, std::string(subKey), key); });
    // The buffer is blanked and its length reset before the query, which leaves in dataLength the
    // length it stored.
    runStep(failed, [&] { buffer.fill(' '); });
    runStep(failed, [&] { dataLength = RegistryBufferSize; });
    runStep(failed, [&] {
        lastResult = Sys().system.RegQueryValueExA(key, std::string(valueName), type, buffer.data(), dataLength);
    });

    std::string result;
    // lastResult is the query's, since the query runs after the open and sets it too.
    if (!failed && lastResult == RegistryResult::Ok) {
        if (type == RegistryValueType::Number) {
            std::uint32_t number = 0;
            std::memcpy(&number, buffer.data(), sizeof number);
            std::array<char, 16> digits {};
            // 1 formats as "001", kept whole; 1234 formats as "1234" and is cut below to "123".
            std::snprintf(digits.data(), digits.size(), DwordFormat, number);
            result = digits.data();
        } else {
            // The whole buffer is taken, blanks included, then cut to the stored length: "Hello"
            // stored with its zero has length 6 and keeps "Hello".
            result.assign(buffer.data(), buffer.size());
        }
        // The stored length counts a string's terminating zero; for a number
        // it is 4, which keeps the first three formatted digits.
        result.resize(std::min<std::size_t>(result.size(), dataLength > 0 ? dataLength - 1 : 0));
    } else {
        // Any failed step or a query result other than Ok gives this text instead of a value.
        result = "Not Found";
    }
    // The key is closed even when the read failed; a failure here is only recorded.
    runStep(failed, [&] { Sys().system.RegCloseKey(key); });
    return result;
}

// Both must hold: the 95 family and a stored password flag of exactly 1.
bool ShowChecksPassword() { return Program.OsFamily == Family95 && Program.UsePassword == 1; }

void SetSystemKeys(std::string_view action)
{
    // Elsewhere both actions do nothing, so callers may call it on every platform.
    if (!ShowChecksPassword())
        return;
    std::int32_t unused = 0;
    // Case is ignored and text other than the two actions does nothing; disable passes 1 as the
    // running flag, enable 0.
    if (sameLetters(action, "disable"))
        Sys().system.SystemParametersInfoA(SystemParameter::ScreenSaverRunning, 1, &unused, 0);
    if (sameLetters(action, "enable"))
        Sys().system.SystemParametersInfoA(SystemParameter::ScreenSaverRunning, 0, &unused, 0);
}

void EndSaver()
{
    // Each restore is tried on its own, so a runtime failure of the first still lets the keys be
    // unlocked, and EndNow is reached after a runtime failure of either.
    try {
        RevealCursor();
    } catch (const RuntimeError&) {
    }
    try {
        SetSystemKeys("enable");
    } catch (const RuntimeError&) {
    }
    Sys().session.EndNow();
}

std::string ReadSetting(std::string_view application, std::string_view section, std::string_view key, int defaultValue)
{
    // The default goes to the store as decimal text, so MusicDefault reads as "1" when nothing is
    // stored.
    return Sys().settings.ReadSetting(std::string(application), std::string(section), std::string(key),
        std::to_string(defaultValue));
}

std::int16_t ReadMusicOption()
{
    const std::int16_t music = CInt(ReadSetting(ShowApplication, OptionsSection, MusicKey, MusicDefault));
    // One tune per session, however many screens show the scene.
    return music == 1 && !Sys().session.TakeMusic() ? 0 : music;
}

void WriteSetting(std::string_view application, std::string_view section, std::string_view key, std::string_view value)
{
    Sys().settings.WriteSetting(std::string(application), std::string(section), std::string(key), std::string(value));
}

void RunHandler(const std::function<void()>& handler)
{
    // The order of the handlers matters: RuntimeError and the two mapped kinds derive from
    // std::exception and must come before it, or they would be reported as an internal error.
    // Exceptions not derived from std::exception are not caught here.
    try {
        handler();
    } catch (const RuntimeError& error) {
        Sys().messages.ReportUnhandled(error);
    } catch (const std::out_of_range&) {
        Sys().messages.ReportUnhandled(RuntimeError::SubscriptOutOfRange());
    } catch (const std::bad_alloc&) {
        Sys().messages.ReportUnhandled(RuntimeError::OutOfMemory());
    } catch (const std::exception&) {
        Sys().messages.ReportUnhandled(RuntimeError::InternalError());
    }
}

}
