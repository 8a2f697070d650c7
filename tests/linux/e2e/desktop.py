"""What the desktop tests add to the harness: RandR monitors on one Xvfb
screen, screen size changes, windows of other programs as desktops have
them (panels, always-on-top windows, popups) that record the keys and clicks
they receive, and the order in which the screen stacks its windows."""

import subprocess

from Xlib import X, Xatom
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
    key and button presses the server gives it. Its `kind` is what it asks
    of a window manager before it is mapped: "normal", "panel" (a dock that
    keeps the screen's edge at its top for itself, as tint2 does),
    "always on top", or "popup", which passes the window manager by, as a
    notification's bubble does."""

    def __init__(self, xserver, geometry, kind="normal"):
        self.connection = xdisplay.Display(xserver.display)
        x, y, width, height = geometry
        screen = self.connection.screen()
        self.window = screen.root.create_window(
            x, y, width, height, 0, screen.root_depth, background_pixel=screen.white_pixel,
            event_mask=X.KeyPressMask | X.ButtonPressMask | X.StructureNotifyMask,
            override_redirect=kind == "popup")
        if kind == "panel":
            self._set_atoms("_NET_WM_WINDOW_TYPE", ["_NET_WM_WINDOW_TYPE_DOCK"])
            self._set_cardinals("_NET_WM_STRUT", [0, 0, y + height, 0])
            self._set_cardinals("_NET_WM_STRUT_PARTIAL", [0, 0, y + height, 0, 0, 0, 0, 0, x, x + width - 1, 0, 0])
        elif kind == "always on top":
            self._set_atoms("_NET_WM_STATE", ["_NET_WM_STATE_ABOVE"])
        self.window.map()
        self.presses = 0
        while self.connection.next_event().type != X.MapNotify:
            pass

    def _set_atoms(self, name, values):
        self.window.change_property(self.connection.intern_atom(name), Xatom.ATOM, 32,
                                    [self.connection.intern_atom(value) for value in values])

    def _set_cardinals(self, name, values):
        self.window.change_property(self.connection.intern_atom(name), Xatom.CARDINAL, 32, values)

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


def active_window(xserver):
    """The window that the window manager names active on the root, or None."""
    connection = xdisplay.Display(xserver.display)
    try:
        named = connection.screen().root.get_full_property(connection.intern_atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        return named.value[0] if named and len(named.value) == 1 else None
    finally:
        connection.close()


def windows_over(xserver, ours):
    """The root's viewable children stacked over the lowest one that holds a
    window of `ours` (ids of a program's top-level windows), from the bottom
    up: a window manager's frame around one of ours counts as ours. Empty
    when ours are on top of everything on the screen."""
    connection = xdisplay.Display(xserver.display)
    try:
        def holds(window):
            return window.id in ours or any(holds(child) for child in window.query_tree().children)

        stack = [child for child in connection.screen().root.query_tree().children
                 if child.get_attributes().map_state == X.IsViewable]
        mine = [index for index, window in enumerate(stack) if holds(window)]
        assert mine, f"none of the windows {ours} is on the screen"
        return [window.id for window in stack[mine[0]:] if not holds(window)]
    finally:
        connection.close()
