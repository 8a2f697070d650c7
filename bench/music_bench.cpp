// Measures the show's music control and prints the figures: how long the
// first Open takes (with a device it loads the music module and starts the
// render), how soon after a tune's last event its end is reported and the
// tune is playing again when each end closes and reopens it as the show
// does, the silence the device was handed between passes, the processor
// time while playing, and the memory that music adds.
//
// Usage: music_bench [--device] [loops]
//   --device  plays through the sound device (silence when there is none)
//             instead of none at all; loops defaults to 10. With
//             bench/music_bench.py's null sink (PULSE_SERVER) a machine
//             without sound has a device too.

#include "linux/platform/FluidSynthControl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace korimbo {

using qt::FluidSynthControl;

namespace {

// A tune of four quarter notes at 120 beats a minute: 2 s from its first
// event to its end-of-track.
constexpr double TuneSeconds = 2.0;
const QByteArray Tune = QByteArray::fromHex("4d546864"
                                            "00000006"
                                            "0000" // format 0
                                            "0001" // one track
                                            "01e0" // 480 ticks a quarter
                                            "4d54726b"
                                            "00000028"
                                            // Each note: on at once, off a quarter (480 ticks) later.
                                            "00904860" "8360804800"
                                            "00904c60" "8360804c00"
                                            "00904f60" "8360804f00"
                                            "00905460" "8360805400"
                                            "00ff2f00"); // end of track
constexpr int DefaultLoops = 10;
constexpr double SampleRate = 44100;
constexpr int WaitMarginMs = 5000;

double rssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void start(FluidSynthControl& control, const std::string& tune)
{
    control.Open(tune);
    control.Play();
}

void printSpread(const char* name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    std::printf("%-44s min %7.2f  median %7.2f  mean %7.2f  max %7.2f ms\n", name, values.front(),
        values[values.size() / 2], mean, values.back());
}

}

}

int main(int argc, char* argv[])
{
    using namespace korimbo;
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool device = arguments.contains(QStringLiteral("--device"));
    int loops = DefaultLoops;
    for (const QString& argument : arguments)
        if (argument.toInt() > 0)
            loops = argument.toInt();

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("bench.mid")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(Tune) != Tune.size()) {
        std::fprintf(stderr, "music_bench: cannot write the tune\n");
        return 1;
    }
    file.close();

    const double rssBefore = rssMiB();
    FluidSynthControl control(QString::fromUtf8(FluidSynthControl::DefaultSoundFont),
        device ? FluidSynthControl::Output::Device : FluidSynthControl::Output::Silent,
        QStringLiteral(KORIMBO_MUSIC_FOLDER));
    const std::string tune = file.fileName().toStdString();

    QElapsedTimer clock;
    clock.start();
    control.Open(tune);
    const double firstOpenMs = clock.nsecsElapsed() / 1e6;
    const double rssOpened = rssMiB();
    control.Close();

    std::vector<double> endLagMs;
    std::vector<double> restartMs;
    std::vector<double> gapMs;
    qint64 playedAt = 0;
    control.OnEnd([&] {
        const qint64 doneAt = clock.nsecsElapsed();
        endLagMs.push_back((doneAt - playedAt) / 1e6 - TuneSeconds * 1000);
        if (static_cast<int>(endLagMs.size()) == loops) {
            app.quit();
            return;
        }
        control.Close();
        start(control, tune);
        playedAt = clock.nsecsElapsed();
        restartMs.push_back((playedAt - doneAt) / 1e6);
        gapMs.push_back(endLagMs.back() + restartMs.back());
    });

    const double cpuBefore = cpuSeconds();
    const qint64 playStart = clock.nsecsElapsed();
    start(control, tune);
    playedAt = clock.nsecsElapsed();
    QTimer::singleShot(static_cast<int>(loops * (TuneSeconds * 1000 + WaitMarginMs)), &app, &QCoreApplication::quit);
    app.exec();
    const double playedSeconds = (clock.nsecsElapsed() - playStart) / 1e9;
    const double cpuPerSecond = (cpuSeconds() - cpuBefore) / playedSeconds;
    const double rssPlaying = rssMiB();
    control.Close();
    const double rssClosed = rssMiB();

    if (static_cast<int>(endLagMs.size()) < loops) {
        std::fprintf(stderr, "music_bench: only %zu of %d ends were reported\n", endLagMs.size(), loops);
        return 1;
    }
    std::printf("output: %s, SoundFont %s, %d loops of a %.1f s tune\n", device ? "device" : "silent",
        FluidSynthControl::DefaultSoundFont, loops, TuneSeconds);
    std::printf("%-44s %7.2f ms\n", "first Open", firstOpenMs);
    printSpread("last event to the end reported", endLagMs);
    printSpread("end handler: Close, Open, Play", restartMs);
    printSpread("last event to the tune playing again", gapMs);
    std::printf("%-44s %7.1f %%\n", "processor time while playing", cpuPerSecond * 100);
    std::printf("%-44s %7.2f ms in all, %lld frames to the device, %d render(s)\n",
        "silence between passes on the device", control.framesBetweenPasses() * 1000.0 / SampleRate,
        static_cast<long long>(control.framesFed()), control.rendersStarted());
    std::printf("%-44s %7.1f MiB\n", "RSS before the control", rssBefore);
    std::printf("%-44s %+7.1f MiB\n", "RSS added by Open", rssOpened - rssBefore);
    std::printf("%-44s %+7.1f MiB\n", "RSS added after playing", rssPlaying - rssBefore);
    std::printf("%-44s %+7.1f MiB\n", "RSS added after Close", rssClosed - rssBefore);
    return 0;
}
