#pragma once

// A window timer as the show expects one: its handler never runs inside a
// running handler of the same timer, intervals below 1/64 s tick every
// 1/64 s (the pace a 1 ms timer gets on the NT family), and a late tick is
// not made up with a burst.

#include <QObject>
#include <QTimer>

#include <chrono>

namespace platform {

class WindowTimer final : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds Floor { 15625 };

    explicit WindowTimer(std::chrono::milliseconds interval, QObject* parent = nullptr);

    void start();

signals:
    void Timer();

private:
    void fire();
    void scheduleNext();

    std::chrono::microseconds m_period;
    Clock::time_point m_deadline;
    QTimer m_timer;
};

}
