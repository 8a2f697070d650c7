#pragma once

// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into
// a call on the UI thread, so that a host or a user stopping the program ends
// it the way the program ends itself. The handler only writes the signal's
// number to a pipe, which is all a handler may safely do; the event loop
// reads it. Each signal is caught once: a second one while the first is
// still waiting for a busy UI thread ends the process at once.

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace korimbo::qt {

class SignalWatch final : public QObject {
public:
    using Handler = std::function<void(int signal)>;

    // Needs the application object; one watch at a time.
    explicit SignalWatch(Handler handler);
    ~SignalWatch() override;
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    void readSignal();

    Handler m_handler;
    int m_readEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}
