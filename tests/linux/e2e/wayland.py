"""A Wayland compositor for the end-to-end tests: weston with two outputs of
1024x768, each an X window of the test's Xvfb, side by side. The Xvfb
screen shows what the outputs show, and xdotool's keys and moves reach
weston's seat through those windows. The desktop is one still colour, with
no panel and no animations, so that anything else on a screenshot is a
client's."""

import os
import re
import shutil
import subprocess
import tempfile

from harness import EVENT_TIMEOUT, wait_for

OUTPUT_SIZE = (1024, 768)
OUTPUTS = 2
SOCKET = "wayland-korimbo"
DESKTOP_COLOUR = (0x2A, 0x4D, 0x69)
CONFIG = f"""[shell]
background-color=0xff{''.join(f"{channel:02x}" for channel in DESKTOP_COLOUR)}
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
"""


class Weston:
    def __init__(self, xserver):
        self.xserver = xserver
        self.runtime = tempfile.mkdtemp(prefix="korimbo-weston-")
        self.log = tempfile.TemporaryFile()
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as file:
            file.write(CONFIG)
        width, height = OUTPUT_SIZE
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--output-count={OUTPUTS}",
             f"--width={width}", f"--height={height}", f"--socket={SOCKET}", "--idle-time=0", f"--config={config}"],
            env=xserver.env(XDG_RUNTIME_DIR=self.runtime), stdout=subprocess.DEVNULL, stderr=self.log)
        self.socket = os.path.join(self.runtime, SOCKET)
        try:
            outputs = wait_for("weston's outputs", self._outputs_ready)
            for index, window in enumerate(outputs):
                xserver.xdotool("windowmove", "--sync", window, index * width, 0)
            wait_for("weston's desktop on both outputs", self._desktop_drawn)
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

    def _desktop_drawn(self):
        shot = self.xserver.screenshot()
        width, height = OUTPUT_SIZE
        return all(shot.getpixel((index * width + width // 2, height // 2)) == DESKTOP_COLOUR
                   for index in range(OUTPUTS))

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
