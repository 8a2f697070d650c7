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

from harness import Korimbo, wait_until

PREVIEW_HOST = os.environ.get("PREVIEW_HOST", "")
# The helper's background, in what the screenshot gives.
HOST_COLOUR = (0x20, 0x50, 0xE0)
# How soon the program must end once its host's window goes or it is told to.
END_DEADLINE = 1.0
# Until the program's window is inside its host and on the screen.
SHOW_TIMEOUT = 20.0
PROBE_SIZE = (16, 16)
PROBE_WAIT = 1.0
MAP_TIMEOUT = 20.0


def require_helper():
    if not PREVIEW_HOST or not os.access(PREVIEW_HOST, os.X_OK):
        raise SystemExit("PREVIEW_HOST must name the built host-window helper")


class Host:
    """A host window of the helper, and its process."""

    def __init__(self, xserver, size):
        self.process = subprocess.Popen([PREVIEW_HOST, *map(str, size)], env=xserver.env(),
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.strip().isdigit():
            raise AssertionError(f"the host helper gave no window id: {line!r}")
        self.window = int(line)

    def destroy_window(self):
        """Destroys the window and returns once the server has done it."""
        self.process.send_signal(signal.SIGUSR1)
        assert self.process.stdout.readline().strip() == "destroyed"

    def ask_to_close(self):
        """Sends the windows inside a close request; returns once it is sent."""
        self.process.send_signal(signal.SIGUSR2)
        assert self.process.stdout.readline().strip() == "asked"

    def kill(self):
        self.process.kill()
        self.process.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.kill()
        self.process.stdout.close()
        assert self.process.pid not in host_processes(), f"stray host helper {self.process.pid}"


def host_processes():
    pids = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.readlink(f"/proc/{entry}/exe") == os.path.realpath(PREVIEW_HOST):
                pids.append(int(entry))
        except OSError:
            pass
    return pids


def child_of(xserver, window):
    """The id of the one child window that `window` holds, or None."""
    info = subprocess.run(["xwininfo", "-children", "-id", str(window)], env=xserver.env(),
                          capture_output=True, text=True, timeout=30).stdout
    children = re.findall(r"^\s+(0x[0-9a-f]+) ", info, re.MULTILINE)
    return int(children[0], 16) if len(children) == 1 else None


def viewable(xserver, window):
    info = subprocess.run(["xwininfo", "-id", str(window)], env=xserver.env(),
                          capture_output=True, text=True, timeout=30).stdout
    return "IsViewable" in info


def start_inside(xserver, host, *args, **kwargs):
    """Starts the program with `args`, meant to draw in the host's window,
    and returns it with its own window inside, once that is on the screen."""
    korimbo = Korimbo(xserver, *args, **kwargs)
    found = {}

    def shown():
        found["child"] = child_of(xserver, host.window)
        return found["child"] is not None and viewable(xserver, found["child"])

    if not wait_until(shown, timeout=SHOW_TIMEOUT):
        reason = korimbo.ending()
        korimbo.stop()
        raise AssertionError(f"nothing appeared in the host's window ({reason})")
    return korimbo, found["child"]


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
        """Maps probe windows until xev reports one: the first may come
        before xev listens."""
        deadline = time.monotonic() + MAP_TIMEOUT
        while time.monotonic() < deadline:
            with Host(self.xserver, PROBE_SIZE) as probe:
                self.probes.append(probe.window)
                if wait_until(lambda: probe.window in self.mapped(), timeout=PROBE_WAIT):
                    return
        raise AssertionError("xev reports no window mapped")

    def others(self):
        return [window for window in self.mapped() if window not in self.probes]

    def close(self):
        self.process.kill()
        self.process.wait(timeout=10)
        self.log.close()
