"""What the desktop tests add to the harness: RandR monitors on one Xvfb
screen, screen size changes, and a window of another program that records
the keys and clicks it receives."""

import subprocess

from Xlib import X
from Xlib import display as xdisplay

# Xvfb's one output.
OUTPUT = "screen"
# What xrandr wants for a monitor's physical size; any value will do.
MILLIMETRES_PER_PIXEL = 0.26


def _xrandr(xserver, *args):
    return subprocess.run(["xrandr", *args], env=xserver.env(), check=True, capture_output=True, text=True,
                          timeout=30).stdout


def set_monitors(xserver, monitors):
    """Splits the screen into monitors, each (name, x, y, width, height);
    the first is the primary one and holds the output."""
    for index, (name, x, y, width, height) in enumerate(monitors):
        size = f"{width}/{round(width * MILLIMETRES_PER_PIXEL)}x{height}/{round(height * MILLIMETRES_PER_PIXEL)}"
        _xrandr(xserver, "--setmonitor", f"*{name}" if index == 0 else name, f"{size}+{x}+{y}",
                OUTPUT if index == 0 else "none")


def resize_screen(xserver, width, height):
    """Sets the screen's size through its output's mode, as a resized virtual
    machine or a new monitor does; Xvfb allows up to the size it started with."""
    mode = f"{width}x{height}"
    if f" {mode} " not in _xrandr(xserver):
        _xrandr(xserver, "--newmode", mode, "0", str(width), "0", "0", "0", str(height), "0", "0", "0")
        _xrandr(xserver, "--addmode", OUTPUT, mode)
    _xrandr(xserver, "--fb", mode, "--output", OUTPUT, "--mode", mode)


class Witness:
    """A window of another program at (x, y, width, height) that counts the
    key and button presses the server gives it."""

    def __init__(self, xserver, geometry):
        self.connection = xdisplay.Display(xserver.display)
        x, y, width, height = geometry
        screen = self.connection.screen()
        self.window = screen.root.create_window(
            x, y, width, height, 0, screen.root_depth, background_pixel=screen.white_pixel,
            event_mask=X.KeyPressMask | X.ButtonPressMask | X.StructureNotifyMask)
        self.window.map()
        self.presses = 0
        while self.connection.next_event().type != X.MapNotify:
            pass

    def take_focus(self):
        """Gives the window the keyboard focus; when it goes, the focus
        follows the pointer."""
        self.window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.connection.sync()

    def count_presses(self):
        """Key and button presses received so far: a round trip first, so
        that every event the server has sent is read."""
        self.connection.sync()
        while self.connection.pending_events():
            if self.connection.next_event().type in (X.KeyPress, X.ButtonPress):
                self.presses += 1
        return self.presses

    def grab_keyboard(self):
        """Takes the keyboard, as a program with an open menu does."""
        status = self.window.grab_keyboard(False, X.GrabModeAsync, X.GrabModeAsync, X.CurrentTime)
        assert status == X.GrabSuccess, f"the witness could not grab the keyboard ({status})"

    def close(self):
        self.connection.close()
