#pragma once

// The multimedia control of the show window: a MIDI sequencer driven by
// writing its file name, notify flag and command, as the program's music loop
// expects. Implementations raise Done on the UI thread.

#include <QObject>
#include <QString>

namespace platform {

class MMControl : public QObject {
    Q_OBJECT
public:
    // The notification code for a command that finished successfully.
    static constexpr qint16 NotifySuccessful = 1;

    using QObject::QObject;

    // The file that the next "Open" opens; it stays across "Close".
    virtual void setFileName(const QString& fileName) = 0;
    virtual QString fileName() const = 0;

    // Asks that the next command report its completion through Done.
    virtual void setNotify(bool notify) = 0;

    // Carries out "Open", "Play" or "Close" at once. "Play" returns while the
    // tune goes on; other texts are ignored. Faults (no device, no file) give
    // silence, never an exception.
    virtual void setCommand(const QString& command) = 0;

signals:
    // A command that asked for notification has finished; NotifySuccessful
    // after a play that reached the end of the sequence.
    void Done(qint16 notifyCode);
};

}
