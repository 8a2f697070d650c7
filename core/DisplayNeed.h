#pragma once

// What a command line draws into, known before the toolkit starts: the front
// end knows which display reaches each.

namespace korimbo::core {

enum class DisplayNeed {
    // Nothing: the command is answered in words alone, the usage or why it
    // cannot be followed.
    None,
    // Windows of its own: the show and the settings dialog.
    OwnWindows,
    // A window that another program names (--window-id).
    NamedWindow,
    // The screen that a host of screen savers names, or the whole screen
    // (--root).
    HostScreen,
    // The preview inside a host's window (/p).
    HostPreview,
};

}
