"""A host's window for the program to draw in: our helper (PREVIEW_HOST)
plays a desktop's settings page or a screen saver's host, and the program's
window inside it is found and pictured."""

import os
import re
import signal
import subprocess
import tempfile
import time

from PIL import ImageChops
from Xlib import display as xdisplay

from harness import EVENT_TIMEOUT, wait_for

PREVIEW_HOST = os.environ.get("PREVIEW_HOST", "")
# The helper's background, in what the screenshot gives.
HOST_COLOUR = (0x20, 0x50, 0xE0)
PROBE_SIZE = (16, 16)
# How long a probe window has to show in xev's record before another one is
# mapped: the first may be mapped before xev listens.
PROBE_INTERVAL = 1.0


class Host:
    """A host window of the helper, and its process; closing it ends the
    process."""

    def __init__(self, xserver, size):
        self.process = subprocess.Popen([PREVIEW_HOST, *map(str, size)], env=xserver.env(),
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.strip().isdigit():
            self.close()
            raise AssertionError(f"the host helper gave no window id: {line!r}")
        self.window = int(line)

    def alive(self):
        return self.process.poll() is None

    def destroy_window(self):
        """Destroys the window, keeping the process, and returns once the
        server has done it."""
        self.process.send_signal(signal.SIGUSR1)
        assert self.process.stdout.readline().strip() == "destroyed"

    def ask_to_close(self):
        """Sends the windows inside a close request; returns once it is sent."""
        self.process.send_signal(signal.SIGUSR2)
        assert self.process.stdout.readline().strip() == "asked"

    def kill(self):
        self.process.kill()
        self.process.wait(timeout=10)

    def close(self):
        if self.alive():
            self.kill()
        self.process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def window_inside(xserver, program, host):
    def shown():
        child = child_of(xserver, host.window)
        if child is not None and viewable(xserver, child):
            return child
        reason = program.ending("nothing in the host's window")
        if reason:
            raise AssertionError(reason)
        return None
    return wait_for("the program's window inside the host's, on the screen", shown)


def child_of(xserver, window):
    """The id of the one child window that `window` holds, or None."""
    info = subprocess.run(["xwininfo", "-children", "-id", str(window)], env=xserver.env(),
                          capture_output=True, text=True, timeout=30).stdout
    children = re.findall(r"^\s+(0x[0-9a-f]+) ", info, re.MULTILINE)
    return int(children[0], 16) if len(children) == 1 else None


def root_window(xserver):
    """The id of the screen's root window."""
    connection = xdisplay.Display(xserver.display)
    try:
        return connection.screen().root.id
    finally:
        connection.close()


def frame_of(xserver, window):
    """The window manager's frame around the top-level `window`: its
    ancestor that is a child of the root; None while it has none."""
    connection = xdisplay.Display(xserver.display)
    try:
        current = connection.create_resource_object("window", window)
        while True:
            tree = current.query_tree()
            if tree.parent.id == tree.root.id:
                return current.id if current.id != window else None
            current = tree.parent
    finally:
        connection.close()


def viewable(xserver, window):
    info = subprocess.run(["xwininfo", "-id", str(window)], env=xserver.env(),
                          capture_output=True, text=True, timeout=30).stdout
    return "IsViewable" in info


def area(xserver, window):
    x, y, width, height = xserver.geometry(window)
    return xserver.screenshot().crop((x, y, x + width, y + height))


def differs(image, expected):
    """The largest difference of any channel at any pixel."""
    extrema = ImageChops.difference(image, expected).getextrema()
    return max(high for _, high in extrema)


class MapWatch:
    """Records every window mapped at the top level of the screen (xev on the
    root window). A probe window of our own marks where the record is
    complete: the server reports maps in the order it does them."""

    def __init__(self, xserver):
        self.xserver = xserver
        self.log = tempfile.NamedTemporaryFile(mode="w+", suffix=".xev")
        self.process = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=xserver.env(),
                                        stdout=self.log, stderr=subprocess.DEVNULL)
        self.probes = []
        self.mark()

    def mapped(self):
        with open(self.log.name) as log:
            return [int(window, 16) for window in re.findall(r"MapNotify event.*\n.*window (0x[0-9a-f]+)", log.read())]

    def mark(self):
        """Returns once xev has reported a probe window mapped after the call
        began: every map before it is in the record then."""
        fresh = []
        next_probe = time.monotonic()

        def reported():
            nonlocal next_probe
            if set(fresh) & set(self.mapped()):
                return True
            if time.monotonic() >= next_probe:
                with Host(self.xserver, PROBE_SIZE) as probe:
                    fresh.append(probe.window)
                    self.probes.append(probe.window)
                next_probe = time.monotonic() + PROBE_INTERVAL
            return False

        wait_for("xev to report a probe window mapped", reported, timeout=EVENT_TIMEOUT)

    def others(self):
        """The windows mapped so far but for our probes."""
        self.mark()
        return [window for window in self.mapped() if window not in self.probes]

    def close(self):
        self.process.kill()
        self.process.wait(timeout=10)
        self.log.close()
