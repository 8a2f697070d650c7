#include "linux/qt/WindowTimer.h"

#include <QPointer>

#include <algorithm>

namespace korimbo::qt {

using namespace std::chrono;
using Clock = core::TickPace::Clock;

WindowTimer::WindowTimer(milliseconds interval, QObject* parent)
    : QObject(parent)
    , m_pace(interval)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WindowTimer::fire);
}

void WindowTimer::start()
{
    m_due = Clock::now() + m_pace.period();
    scheduleNext();
}

// The next tick is armed only after the handler has returned, so a handler
// that processes pending events never sees its own timer again; and not at
// all when the handler destroyed the timer.
void WindowTimer::fire()
{
    const QPointer<WindowTimer> alive(this);
    emit Timer();
    if (!alive)
        return;
    m_due = m_pace.next(m_due, Clock::now());
    scheduleNext();
}

void WindowTimer::scheduleNext()
{
    const auto wait = ceil<milliseconds>(m_due - Clock::now());
    m_timer.start(std::max(wait, milliseconds::zero()));
}

}
