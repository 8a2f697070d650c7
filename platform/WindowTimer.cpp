#include "platform/WindowTimer.h"

#include <algorithm>

namespace platform {

using namespace std::chrono;

WindowTimer::WindowTimer(milliseconds interval, QObject* parent)
    : QObject(parent)
    , m_period(std::max<microseconds>(interval, Floor))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WindowTimer::fire);
}

void WindowTimer::start()
{
    m_deadline = Clock::now() + m_period;
    scheduleNext();
}

// The next tick is armed only after the handler has returned, so a handler
// that processes pending events never sees its own timer again.
void WindowTimer::fire()
{
    emit Timer();
    m_deadline += m_period;
    const auto now = Clock::now();
    if (m_deadline <= now)
        m_deadline = now + m_period;
    scheduleNext();
}

void WindowTimer::scheduleNext()
{
    const auto wait = ceil<milliseconds>(m_deadline - Clock::now());
    m_timer.start(std::max(wait, milliseconds::zero()));
}

}
