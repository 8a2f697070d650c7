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

namespace korimbo {

using namespace fakes;

namespace {

// Host windows the fake knows: a typical id, the largest the handle can
// carry, and one that "&HFFFF" style 16-bit patterns could reach.
constexpr core::WindowId KnownHosts[] = { 1234, 0x7FFFFFFF, 0xFFFF };
constexpr core::Size HostSize { 152, 112 };

std::int32_t expectedMode(std::string_view command, bool anotherShow)
{
    std::string mode(command.substr(0, 2));
    for (char& letter : mode)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (mode == "/P")
        return core::RunModePreview;
    if (mode == "/C" || command.empty())
        return core::RunModeConfig;
    if (mode == "/S" && !anotherShow)
        return core::RunModeShow;
    return core::RunModeNone;
}

// The calls named `name`: a refusal quotes the command, which may hold any
// call's name.
std::size_t callsNamed(const fakes::FakePlatform& sys, std::string_view name)
{
    return static_cast<std::size_t>(std::count_if(sys.calls.begin(), sys.calls.end(),
        [name](const std::string& call) { return call.starts_with(name) && call.substr(name.size()).starts_with('('); }));
}

bool isKnownHost(std::int32_t handle)
{
    for (const core::WindowId host : KnownHosts)
        if (static_cast<core::WindowId>(static_cast<std::uint32_t>(handle)) == host)
            return true;
    return false;
}

}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korimbo;
    fakes::FakePlatform sys;
    FakeForms forms;
    sys.command.assign(reinterpret_cast<const char*>(data), size);
    // Half the inputs meet a show that is running already.
    sys.anotherShowRunning = size % 2 == 1;
    for (const core::WindowId host : KnownHosts)
        sys.hostWindows[host] = HostSize;
    core::InstallPlatform(&sys.seams());
    core::Program = {};

    core::RunHandler([&forms] { core::Main(forms); });

    Require(callsNamed(sys, "ReportUnhandled") == 0, "no failure reaches the report");
    Require(!sys.called("EndNow"), "start-up never ends the program by itself");
    if (core::IsOptionCommand(sys.command)) {
        const bool usage = sys.called("ShowUsage");
        const bool refused = callsNamed(sys, "Refuse") == 1;
        const bool placed = callsNamed(sys, "SetParent") == 1;
        Require(usage + refused + placed == 1, "options give the usage, draw in a known window or are refused");
        Require(placed || !forms.AnyWindowShown(), "the usage or a refusal leaves no window to wait for");
    } else {
        Require(core::Program.RunMode == expectedMode(sys.command, sys.anotherShowRunning),
            "the mode follows the first two letters");
    }
    if (core::Program.RunMode == core::RunModePreview) {
        const bool placed = callsNamed(sys, "SetParent") == 1;
        Require(placed == isKnownHost(core::Program.PreviewHost), "a preview is placed exactly in a known host");
    }

    core::InstallPlatform(nullptr);
    return 0;
}
