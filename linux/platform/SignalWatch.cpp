#include "linux/platform/SignalWatch.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace korimbo::qt {

namespace {

constexpr std::array WatchedSignals { SIGTERM, SIGINT, SIGHUP };

// Written by the handler, on whatever thread the signal lands.
volatile std::sig_atomic_t writeEnd = -1;

void onSignal(int signal)
{
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal that will end the program.
    [[maybe_unused]] const auto written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

}

SignalWatch::SignalWatch(Handler handler)
    : m_handler(std::move(handler))
{
    int ends[2];
    // Without a pipe the signals keep their default action, which ends the
    // program too, only less tidily.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd = ends[0];
    writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SignalWatch::readSignal);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : WatchedSignals)
        ::sigaction(signal, &action, nullptr);
}

SignalWatch::~SignalWatch()
{
    if (m_readEnd < 0)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : WatchedSignals)
        ::sigaction(signal, &action, nullptr);
    m_notifier.reset();
    ::close(writeEnd);
    writeEnd = -1;
    ::close(m_readEnd);
}

void SignalWatch::readSignal()
{
    unsigned char number = 0;
    if (::read(m_readEnd, &number, 1) == 1)
        m_handler(number);
}

}
