// The show for a long time in one process, printing its resident memory and
// the pace of its ticks. It runs the real show (the Linux platform, its music
// included) with settings and lock folders of its own.
//
//   show_soak ticks N     the motion tick N times as fast as it goes, with the
//                         caption tick and the music loop at their real
//                         proportions; a leak under LeakSanitizer fails it
//   show_soak minutes M   the show at its real pace on the X display for M
//                         minutes, sampled every half minute
//
// Output: "key value" lines. It asserts nothing of memory or pace; the
// figures are for the one who runs it.

#include "core/SSaver1.h"
#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/platform/LinuxPlatform.h"
#include "linux/platform/ToolkitStart.h"
#include "linux/QtForms.h"

#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace korimbo {

using namespace qt;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// The real show's proportions: a motion tick every 1/64 s, a caption every
// 3 s. Every two minutes of ticks the music control hears that its tune has
// ended, so that the loop closes, reopens and plays it many times over.
constexpr long TicksPerSecond = 64;
constexpr long TicksPerCaption = 3 * TicksPerSecond;
constexpr long TicksPerTune = 120 * TicksPerSecond;
// One leg of the satellite is 200 ticks; after six every picture has been
// decoded and every cache has its size.
constexpr long WarmUpTicks = 6 * 200;
constexpr int Samples = 10;
constexpr auto SampleEvery = 30s;

long residentKib()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void say(const char* key, double value)
{
    std::printf("%s %.2f\n", key, value);
    std::fflush(stdout);
}

void tick(core::frmScreensaver& show, long number)
{
    show.Timer1_Timer();
    if (number % TicksPerCaption == 0)
        show.Timer2_Timer();
    if (number % TicksPerTune == 0)
        show.MMControl1_Done();
}

int runTicks(frmScreensaverWindow& window, long ticks)
{
    core::frmScreensaver& show = window.logic();
    for (long number = 1; number <= WarmUpTicks; ++number)
        tick(show, number);
    const long start = residentKib();
    say("rss_kib_start", static_cast<double>(start));
    const auto started = Clock::now();
    const long sampleEvery = ticks / Samples;
    for (long number = 1; number <= ticks; ++number) {
        tick(show, number);
        if (sampleEvery > 0 && number % sampleEvery == 0)
            say("rss_kib", static_cast<double>(residentKib()));
    }
    const Seconds elapsed = Clock::now() - started;
    const long end = residentKib();
    say("rss_kib_end", static_cast<double>(end));
    say("rss_kib_growth", static_cast<double>(end - start));
    say("ticks", static_cast<double>(ticks));
    say("show_minutes", static_cast<double>(ticks) / TicksPerSecond / 60);
    say("ticks_per_second_fast", static_cast<double>(ticks) / elapsed.count());
    return 0;
}

// The first sample, after half a minute (six legs of the satellite and
// more), is the start that memory is measured from.
int runMinutes(frmScreensaverWindow& window, double minutes)
{
    long ticks = 0;
    long ticksAtSample = 0;
    auto sampledAt = Clock::now();
    const auto started = sampledAt;
    long start = 0;
    QObject::connect(window.findChild<qt::WindowTimer*>(QStringLiteral("Timer1")), &qt::WindowTimer::Timer, qApp,
        [&ticks] { ++ticks; });
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, qApp, [&] {
        const auto now = Clock::now();
        const long resident = residentKib();
        if (start == 0) {
            start = resident;
            say("rss_kib_start", static_cast<double>(start));
        }
        std::printf("minute %.1f ticks_per_second %.2f rss_kib %ld\n", Seconds(now - started).count() / 60,
            static_cast<double>(ticks - ticksAtSample) / Seconds(now - sampledAt).count(), resident);
        std::fflush(stdout);
        ticksAtSample = ticks;
        sampledAt = now;
    });
    sampler.start(SampleEvery);
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(minutes * 1min), qApp,
        [] { QCoreApplication::exit(0); });
    const int status = QApplication::exec();
    const long end = residentKib();
    say("rss_kib_end", static_cast<double>(end));
    say("rss_kib_growth", static_cast<double>(end - start));
    say("ticks_per_second", static_cast<double>(ticks) / Seconds(Clock::now() - started).count());
    return status;
}

}

}

int main(int argc, char* argv[])
{
    using namespace korimbo;
    const bool byTicks = argc == 3 && std::strcmp(argv[1], "ticks") == 0;
    const bool byMinutes = argc == 3 && std::strcmp(argv[1], "minutes") == 0;
    if (!byTicks && !byMinutes) {
        std::fprintf(stderr, "usage: show_soak ticks N | minutes M\n");
        return 2;
    }
    // Settings and the one-show lock of its own, so that no show of the user
    // stops this one and the music plays at its default.
    const QTemporaryDir folders;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folders.path()));
    const auto application = qt::StartToolkit(argv[0], core::DisplayNeed::OwnWindows);
    qt::LinuxPlatform system(QStringList { QStringLiteral("/s") });
    core::InstallPlatform(&system.seams());
    qt::InstallDesktop(&system.desktop());
    QtForms forms;
    core::RunHandler([&forms] { core::Main(forms); });
    if (!forms.IsLoaded<frmScreensaverWindow>()) {
        std::fprintf(stderr, "show_soak: the show did not start\n");
        return 1;
    }
    frmScreensaverWindow& show = forms.Screensaver();
    const int status = byTicks ? runTicks(show, std::atol(argv[2])) : runMinutes(show, std::atof(argv[2]));
    forms.UnloadAll();
    qt::InstallDesktop(nullptr);
    core::InstallPlatform(nullptr);
    return status;
}
