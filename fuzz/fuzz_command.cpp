// The start-up dispatch and the preview handle, fed any command line: Main
// picks one mode by the first two letters or none, reads the handle after
// "/p" or refuses it without a window, draws in a host's window only when it
// knows the window and refuses the command otherwise, and lets no failure
// escape to the unhandled-failure report.

#include "FuzzCheck.h"
#include "core/HostedCommand.h"
#include "SSaver1/SSaver1.h"
#include "frmPreview/frmPreview.h"
#include "support/FakePlatform.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// Host windows the fake knows: a typical id, the largest the handle can
// carry, and one that "&HFFFF" style 16-bit patterns could reach.
constexpr platform::HWND KnownHosts[] = { 1234, 0x7FFFFFFF, 0xFFFF };
constexpr QSize HostSize { 152, 112 };

std::int32_t expectedMode(const QString& command, bool anotherShow)
{
    const QString mode = command.left(2).toUpper();
    if (mode == QStringLiteral("/P"))
        return SSaver1::RunModePreview;
    if (mode == QStringLiteral("/C") || command.isEmpty())
        return SSaver1::RunModeConfig;
    if (mode == QStringLiteral("/S") && !anotherShow)
        return SSaver1::RunModeShow;
    return SSaver1::RunModeNone;
}

bool isKnownHost(std::int32_t handle)
{
    for (const platform::HWND host : KnownHosts)
        if (static_cast<platform::HWND>(static_cast<std::uint32_t>(handle)) == host)
            return true;
    return false;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is given no arguments of libFuzzer's to interpret.
    static int argc = 1;
    static char name[] = "fuzz_command";
    static char* argv[] = { name, nullptr };
    static QApplication app(argc, argv);
    // The first dialog and the first show load fonts, style and pictures,
    // which takes seconds on a busy machine: done here, outside the time
    // any input is given.
    for (const std::string_view command : { "", "/s" })
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(command.data()), command.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto fake = std::make_unique<platform::FakePlatform>();
    platform::FakePlatform& sys = *fake;
    sys.command = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Half the inputs meet a show that is running already.
    sys.anotherShowRunning = size % 2 == 1;
    for (const platform::HWND host : KnownHosts)
        sys.hostWindows[host] = HostSize;
    SSaver1::InstallPlatform(std::move(fake));
    SSaver1::Program = {};

    SSaver1::RunHandler(SSaver1::Main);

    Require(sys.calls.filter(QStringLiteral("ReportUnhandled")).isEmpty(), "no failure reaches the report");
    Require(!sys.calls.contains(QStringLiteral("EndNow")), "start-up never ends the program by itself");
    if (SSaver1::IsHostedCommand(sys.command.toStdString())) {
        const bool refused = !sys.calls.filter(QStringLiteral("Refuse(")).isEmpty();
        const bool placed = sys.calls.filter(QStringLiteral("SetParent")).size() == 1;
        Require(refused != placed, "a host's command either draws in a known window or is refused");
        Require(placed || !SSaver1::AnyWindowShown(), "a refused command leaves no window to wait for");
    } else {
        Require(SSaver1::Program.RunMode == expectedMode(sys.command, sys.anotherShowRunning), "the mode follows the first two letters");
    }
    if (SSaver1::Program.RunMode == SSaver1::RunModePreview) {
        const bool placed = sys.calls.filter(QStringLiteral("SetParent")).size() == 1;
        Require(placed == isKnownHost(SSaver1::Program.PreviewHost), "a preview is placed exactly in a known host");
        Require(placed || !SSaver1::AnyWindowShown(), "a refused preview leaves no window to wait for");
    }

    SSaver1::UnloadAll();
    SSaver1::InstallPlatform(nullptr);
    return 0;
}
