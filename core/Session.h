#pragma once

// This run of the program: how it was started, where it lives, the locks it
// holds against the user's other processes, and the ways it ends.

#include "core/TunePlayer.h"

#include <memory>
#include <string>

namespace korimbo::core {

class Session {
public:
    virtual ~Session() = default;

    // The program's arguments joined by single blanks; empty when none.
    virtual std::string Command() = 0;

    // The value of the process's environment variable `name`; empty when it
    // is not set.
    virtual std::string EnvironmentVariable(const std::string& name) = 0;

    // The directory that holds the program, without a trailing separator.
    virtual std::string AppPath() = 0;

    // True when another show of this user is running. The first call that
    // answers false makes this process the one running show.
    virtual bool PrevInstance() = 0;

    // True when this process may play the tune. The first of the user's
    // processes to ask holds that right until it ends, however it ends.
    virtual bool TakeMusic() = 0;

    // A new player with no tune open.
    virtual std::unique_ptr<TunePlayer> CreateTunePlayer() = 0;

    // Ends the program at once: no window handler runs any more, the music
    // stops, the pointer comes back and the process exits with status 0. The
    // fake records the call and returns, so callers must do nothing after it.
    virtual void EndNow() = 0;

    // Ends the program at once after the usage of its command line on
    // stdout, with status 0. The fake records the call and returns, so
    // callers must do nothing after it.
    virtual void ShowUsage() = 0;

    // Ends the program at once after one line on stderr that tells why its
    // command line cannot be followed, with a failure status. The fake
    // records the line and returns, so callers must do nothing after it.
    virtual void Refuse(const std::string& reason) = 0;
};

}
