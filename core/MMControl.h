#pragma once

// The multimedia control of the show window: a MIDI sequencer driven by
// writing its file name, notify flag and command, as the program's music
// loop expects.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class MMControl {
public:
    // The notification code for a command that finished successfully.
    static constexpr std::int16_t NotifySuccessful = 1;

    using DoneHandler = std::function<void(std::int16_t notifyCode)>;

    virtual ~MMControl() = default;

    // The file that the next "Open" opens; it stays across "Close".
    virtual void setFileName(const std::string& fileName) = 0;
    virtual std::string fileName() const = 0;

    // Asks that the next command report its completion to the Done handler.
    virtual void setNotify(bool notify) = 0;

    // Carries out "Open", "Play" or "Close" at once. "Play" returns while the
    // tune goes on; other texts are ignored. Faults (no device, no file) give
    // silence, never an exception.
    virtual void setCommand(const std::string& command) = 0;

    // Called on the UI thread, never inside a command, when a command that
    // asked for notification has finished: NotifySuccessful after a play
    // that reached the end of the sequence. A tune of no length never
    // reports its end, since the show would start it again at once, without
    // end. The control may be destroyed inside `handler`.
    virtual void onDone(DoneHandler handler) = 0;
};

}
