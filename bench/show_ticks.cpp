// Counts the ticks that reach the show's motion timer and prints how many
// arrive a second, and the longest gap between two. With "/s" it runs the
// real show on the real X11 platform and counts Timer1's ticks; with
// "--timer" it counts a bare window timer of the same interval in an
// otherwise idle program, the floor to compare with.
//
// Usage: show_ticks /s | --timer
//   Output: "ticks_per_second <n>" and "longest_gap_ms <t>"

#include "core/SSaver1.h"
#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/qt/WindowTimer.h"
#include "linux/platform/LinuxPlatform.h"
#include "linux/QtForms.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace korimbo {

using namespace qt;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Ticks before the count starts are start-up, not the steady pace. The
// longest gap is watched from the first tick on, so the first turn's stall,
// when the show loads its backgrounds, shows in it.
constexpr auto WarmUp = 2s;
constexpr auto Window = 10s;
constexpr auto MotionInterval = 1ms;

class TickCounter final {
public:
    void tick()
    {
        const auto now = Clock::now();
        if (m_lastTick != Clock::time_point {})
            m_longestGap = std::max(m_longestGap, now - m_lastTick);
        m_lastTick = now;
        if (m_counting)
            ++m_ticks;
    }

    void begin()
    {
        m_counting = true;
        m_started = Clock::now();
    }

    void report() const
    {
        const std::chrono::duration<double> elapsed = Clock::now() - m_started;
        std::printf("ticks_per_second %.2f\n", static_cast<double>(m_ticks) / elapsed.count());
        std::printf("longest_gap_ms %.2f\n", std::chrono::duration<double, std::milli>(m_longestGap).count());
        std::fflush(stdout);
    }

private:
    bool m_counting = false;
    long m_ticks = 0;
    Clock::time_point m_started;
    Clock::time_point m_lastTick;
    Clock::duration m_longestGap {};
};

}

}

int main(int argc, char* argv[])
{
    using namespace korimbo;
    if (argc != 2 || (std::strcmp(argv[1], "/s") != 0 && std::strcmp(argv[1], "--timer") != 0)) {
        std::fprintf(stderr, "usage: show_ticks /s | --timer\n");
        return 2;
    }
    const bool bare = std::strcmp(argv[1], "--timer") == 0;
    QApplication app(argc, argv);
    TickCounter counter;
    std::unique_ptr<qt::WindowTimer> bareTimer;
    std::unique_ptr<qt::LinuxPlatform> system;
    QtForms forms;
    if (bare) {
        bareTimer = std::make_unique<qt::WindowTimer>(MotionInterval);
        QObject::connect(bareTimer.get(), &qt::WindowTimer::Timer, &app, [&counter] { counter.tick(); });
        bareTimer->start();
    } else {
        system = std::make_unique<qt::LinuxPlatform>();
        core::InstallPlatform(&system->seams());
        qt::InstallDesktop(&system->desktop());
        core::RunHandler([&forms] { core::Main(forms); });
        if (!forms.AnyWindowShown()) {
            std::fprintf(stderr, "show_ticks: the show did not start\n");
            return 1;
        }
        QObject::connect(forms.Screensaver().findChild<qt::WindowTimer*>(QStringLiteral("Timer1")),
            &qt::WindowTimer::Timer, &app, [&counter] { counter.tick(); });
    }
    QTimer::singleShot(WarmUp, &app, [&counter] { counter.begin(); });
    QTimer::singleShot(WarmUp + Window, &app, [&counter] {
        counter.report();
        QApplication::quit();
    });
    const int status = QApplication::exec();
    forms.UnloadAll();
    qt::InstallDesktop(nullptr);
    core::InstallPlatform(nullptr);
    return status;
}
