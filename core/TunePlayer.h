#pragma once

// The show's tune: a MIDI file opened, played to its end and closed, the end
// reported so that the show can play it again. Faults (no device, no file,
// no tune) give silence, never an exception.

#include <functional>
#include <string>

namespace korimbo::core {

class TunePlayer {
public:
    using EndHandler = std::function<void()>;

    virtual ~TunePlayer() = default;

    // Opens the tune in `file`, closing the one that was open.
    virtual void Open(const std::string& file) = 0;

    // Starts the open tune and returns while it goes on; its end is
    // reported. Nothing happens without an open tune.
    virtual void Play() = 0;

    // Stops and closes the tune; nothing of it is reported any more.
    virtual void Close() = 0;

    // `handler` is called on the UI thread, never inside a call of this
    // player, when a tune that Play started has played to its end. A tune
    // of no length never reports its end, since the show would start it
    // again at once, without end. The player may be destroyed inside
    // `handler`.
    virtual void OnEnd(EndHandler handler) = 0;
};

}
