#pragma once

// A window timer as the show expects one: its handler never runs inside a
// running handler of the same timer, and it keeps the pace of core::TickPace.
// A handler may destroy its own timer.

#include "core/TickPace.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace korimbo::qt {

class WindowTimer final : public QObject {
    Q_OBJECT
public:
    explicit WindowTimer(std::chrono::milliseconds interval, QObject* parent = nullptr);

    void start();

signals:
    void Timer();

private:
    void fire();
    void scheduleNext();

    core::TickPace m_pace;
    core::TickPace::Clock::time_point m_due;
    QTimer m_timer;
};

}
