"""A sound device for the tests and benchmarks of the music on a machine
without one: a PulseAudio server of our own whose one sink plays in real
time into nothing. Programs reach it through PULSE_SERVER."""

import os
import shutil
import subprocess
import tempfile

from harness import wait_for

PULSEAUDIO = shutil.which("pulseaudio")


class NullSink:
    """A PulseAudio server with a null sink, in a folder of its own; `server`
    is the value of PULSE_SERVER that reaches it."""

    def __init__(self):
        if not PULSEAUDIO:
            raise RuntimeError("no pulseaudio here (Debian's pulseaudio package)")
        self.folder = tempfile.mkdtemp(prefix="korimbo-pulse-")
        self.socket = os.path.join(self.folder, "native")
        env = dict(os.environ, HOME=self.folder, XDG_RUNTIME_DIR=self.folder,
                   XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        env.pop("PULSE_SERVER", None)
        # -n: none of the system's modules, only the sink and the socket.
        self.process = subprocess.Popen(
            [PULSEAUDIO, "-n", "--daemonize=no", "--system=no", "--use-pid-file=no", "--exit-idle-time=-1",
             "--disallow-exit", "--load=module-null-sink sink_name=nothing",
             f"--load=module-native-protocol-unix auth-anonymous=1 socket={self.socket}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the sound server's socket", lambda: os.path.exists(self.socket) or self.process.poll() is not None)
        if self.process.poll() is not None:
            self.close()
            raise RuntimeError("pulseaudio ended at start")
        self.server = f"unix:{self.socket}"

    def stream_pids(self):
        """The process ids of the programs playing on the sink now."""
        listing = subprocess.run(["pactl", "--server", self.server, "list", "sink-inputs"], capture_output=True,
                                 text=True, timeout=30).stdout
        return [int(line.split("=")[1].strip().strip('"')) for line in listing.splitlines()
                if line.strip().startswith("application.process.id")]

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=20)
        shutil.rmtree(self.folder, ignore_errors=True)
