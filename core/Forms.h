#pragma once

// The program's windows as start-up uses them. Each front end makes them in
// its own toolkit; the start-up logic decides which one to show and where.

#include "core/Geometry.h"
#include "core/WindowId.h"

#include <optional>
#include <string>

namespace korimbo::core {

class Forms {
public:
    virtual ~Forms() = default;

    // The show, full screen, activated before its first tick.
    virtual void ShowScreensaver() = 0;

    // The settings dialog, loaded and shown; throws RuntimeError when it
    // cannot be loaded, and then stays hidden.
    virtual void ShowConfig() = 0;

    // The preview's window, made but not shown.
    virtual WindowId LoadPreview() = 0;
    // Keeps the preview's window no larger than `limit` pixels, however
    // large its host makes it.
    virtual void LimitPreview(core::Size limit) = 0;

    // Why this front end cannot show inside a host's window, in one line for
    // the user; none where it can. Asked before the host-window mode starts;
    // where it cannot, nothing below about the host's window is asked.
    virtual std::optional<std::string> HostedRefusal() = 0;
    // The show's window for a host's window, made but not shown.
    virtual WindowId LoadHosted() = 0;
    // Starts the show in that window at `area` pixels; later sizes follow
    // the window's own.
    virtual void StartHosted(core::Size area) = 0;

    // After Main: whether the program has a window to live for.
    virtual bool AnyWindowShown() = 0;

    // Destroys every window, before the toolkit itself goes.
    virtual void UnloadAll() = 0;
};

}
