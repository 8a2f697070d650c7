"""A Wayland compositor for the end-to-end tests: weston with two outputs of
1024x768, each an X window of the test's Xvfb, side by side. The Xvfb
screen shows what the outputs show, and xdotool's keys and moves reach
weston's seat through those windows."""

import os
import re
import shutil
import subprocess
import tempfile

from harness import EVENT_TIMEOUT, wait_for

OUTPUT_SIZE = (1024, 768)
OUTPUTS = 2
SOCKET = "wayland-korimbo"


class Weston:
    def __init__(self, xserver):
        self.xserver = xserver
        self.runtime = tempfile.mkdtemp(prefix="korimbo-weston-")
        self.log = tempfile.TemporaryFile()
        width, height = OUTPUT_SIZE
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--output-count={OUTPUTS}",
             f"--width={width}", f"--height={height}", f"--socket={SOCKET}", "--idle-time=0"],
            env=xserver.env(XDG_RUNTIME_DIR=self.runtime), stdout=subprocess.DEVNULL, stderr=self.log)
        self.socket = os.path.join(self.runtime, SOCKET)
        try:
            outputs = wait_for("weston's outputs", self._outputs_ready)
            for index, window in enumerate(outputs):
                xserver.xdotool("windowmove", "--sync", window, index * width, 0)
        except BaseException:
            self.close()
            raise

    def _outputs_ready(self):
        """The X windows of the outputs, in order, as weston names them in
        its log, once it serves its socket."""
        self.log.seek(0)
        said = self.log.read().decode(errors="replace")
        if self.process.poll() is not None:
            raise AssertionError(f"weston ended with {self.process.returncode}: {said}")
        windows = [int(window) for window in re.findall(r"x11 output \d+x\d+, window id (\d+)", said)]
        if os.path.exists(self.socket) and len(windows) == OUTPUTS:
            return windows
        return None

    def client_env(self):
        """What a program needs to be weston's client and nobody else's:
        the socket by its full path (the program has a runtime folder of its
        own), and no X display."""
        return {"WAYLAND_DISPLAY": self.socket}

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=EVENT_TIMEOUT)
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
