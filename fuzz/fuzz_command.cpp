// The start-up dispatch and the preview handle, fed any command line: Main
// picks one mode by the first two letters or none, reads the handle after
// "/p" or refuses it without a window; a command in options gives the usage,
// draws in a host's window only when it knows the window, or is refused; no
// failure escapes to the unhandled-failure report.

#include "FuzzCheck.h"
#include "core/HostedCommand.h"
#include "core/SSaver1.h"
#include "tests/fakes/FakeForms.h"
#include "tests/fakes/FakePlatform.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Host windows the fake knows: a typical id, the largest the handle can
// carry, and one that "&HFFFF" style 16-bit patterns could reach.
constexpr platform::WindowId KnownHosts[] = { 1234, 0x7FFFFFFF, 0xFFFF };
constexpr core::Size HostSize { 152, 112 };

std::int32_t expectedMode(std::string_view command, bool anotherShow)
{
    std::string mode(command.substr(0, 2));
    for (char& letter : mode)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (mode == "/P")
        return SSaver1::RunModePreview;
    if (mode == "/C" || command.empty())
        return SSaver1::RunModeConfig;
    if (mode == "/S" && !anotherShow)
        return SSaver1::RunModeShow;
    return SSaver1::RunModeNone;
}

// The calls named `name`: a refusal quotes the command, which may hold any
// call's name.
std::size_t callsNamed(const platform::FakePlatform& sys, std::string_view name)
{
    return static_cast<std::size_t>(std::count_if(sys.calls.begin(), sys.calls.end(),
        [name](const std::string& call) { return call.starts_with(name) && call.substr(name.size()).starts_with('('); }));
}

bool isKnownHost(std::int32_t handle)
{
    for (const platform::WindowId host : KnownHosts)
        if (static_cast<platform::WindowId>(static_cast<std::uint32_t>(handle)) == host)
            return true;
    return false;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::FakePlatform sys;
    FakeForms forms;
    sys.command.assign(reinterpret_cast<const char*>(data), size);
    // Half the inputs meet a show that is running already.
    sys.anotherShowRunning = size % 2 == 1;
    for (const platform::WindowId host : KnownHosts)
        sys.hostWindows[host] = HostSize;
    SSaver1::InstallPlatform(&sys.seams());
    SSaver1::Program = {};

    SSaver1::RunHandler([&forms] { SSaver1::Main(forms); });

    Require(callsNamed(sys, "ReportUnhandled") == 0, "no failure reaches the report");
    Require(!sys.called("EndNow"), "start-up never ends the program by itself");
    if (SSaver1::IsOptionCommand(sys.command)) {
        const bool usage = sys.called("ShowUsage");
        const bool refused = callsNamed(sys, "Refuse") == 1;
        const bool placed = callsNamed(sys, "SetParent") == 1;
        Require(usage + refused + placed == 1, "options give the usage, draw in a known window or are refused");
        Require(placed || !forms.AnyWindowShown(), "the usage or a refusal leaves no window to wait for");
    } else {
        Require(SSaver1::Program.RunMode == expectedMode(sys.command, sys.anotherShowRunning),
            "the mode follows the first two letters");
    }
    if (SSaver1::Program.RunMode == SSaver1::RunModePreview) {
        const bool placed = callsNamed(sys, "SetParent") == 1;
        Require(placed == isKnownHost(SSaver1::Program.PreviewHost), "a preview is placed exactly in a known host");
    }

    SSaver1::InstallPlatform(nullptr);
    return 0;
}
