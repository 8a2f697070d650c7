#pragma once

// The keyboard of a dialog for a window of ours that is no dialog: Tab and
// Shift+Tab move the focus through its controls, Enter presses the focused
// push button or else the one the window names on DM_GETDEFID, Escape sends
// it WM_COMMAND with IDCANCEL. The system's dialog manager does it, offered
// each message of the thread's loop before it is dispatched.

#include <windows.h>

namespace korimbo::win32 {

// From now on until WithoutDialogKeys, which the window calls before it is
// destroyed, the top-level `window` and its controls take keys as a dialog.
void WithDialogKeys(::HWND window);
void WithoutDialogKeys(::HWND window);

// For the message loop: true when the message was for such a window, which
// then has had it, translated and dispatched; false when it is still to be
// dispatched.
bool TakeDialogMessage(MSG& message);

}
