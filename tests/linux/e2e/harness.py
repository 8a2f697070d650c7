"""What the end-to-end tests share: an X server of their own, the real
program started in it with private settings and runtime folders, xdotool,
screenshots, and waits for events that fail by saying what they waited for.

Every wait here is for an event (a window, a picture, a file, a process
end) with a bound far above what an idle machine needs, so that a loaded
machine, or a sanitizer build beside a soak, only makes the tests slower."""

import io
import itertools
import os
import pwd
import select
import shutil
import signal
import subprocess
import tempfile
import time

from PIL import Image
from Xlib import X
from Xlib import display as xdisplay
from Xlib.protocol import event as xevent

KORIMBO = os.environ.get("KORIMBO", "")
# The bound of every wait for something the program does by itself.
EVENT_TIMEOUT = 20.0
# How long a check that something does NOT happen gives the program, after a
# barrier that proves it has read the input: a reaction comes well within it.
QUIET_PERIOD = 1.0
POLL_INTERVAL = 0.05
MUSIC_LOCK = "korimbo-music.lock"
AS_NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
NOBODY = pwd.getpwnam("nobody")
_pings = itertools.count(1)


def wait_for(what, condition, timeout=EVENT_TIMEOUT, interval=POLL_INTERVAL):
    """The first true value of `condition()`; fails naming `what` once
    `timeout` seconds have passed without one."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"waited {timeout:g} s for {what}")
        time.sleep(interval)


class XServer:
    """An Xvfb of the given size, on a display number it picks itself."""

    def __init__(self, width=1024, height=768, depth=24):
        self.size = (width, height)
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x{depth}",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        self._connection = None

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.display)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra)
        return env

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=check,
                              capture_output=True, text=True, timeout=30).stdout

    def press(self, window, *keys):
        """Gives `window` the keyboard focus, then types `keys` into it."""
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", *keys)

    def screenshot(self):
        png = subprocess.run(["import", "-display", self.display, "-window", "root", "png:-"],
                             check=True, capture_output=True, timeout=30).stdout
        return Image.open(io.BytesIO(png)).convert("RGB")

    def grab(self, box):
        """The (left, top, right, bottom) part of the screen, read straight
        from the server: fast enough to follow the satellite tick by tick."""
        left, top, right, bottom = box
        if self._connection is None:
            self._connection = xdisplay.Display(self.display)
        root = self._connection.screen().root
        image = root.get_image(left, top, right - left, bottom - top, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (right - left, bottom - top), image.data, "raw", "BGRX")

    def search(self, *criteria):
        """Ids of the visible windows that xdotool finds by `criteria`."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", *map(str, criteria)], env=self.env(),
                                capture_output=True, text=True, timeout=30)
        return [int(line) for line in result.stdout.split()]

    def geometry(self, window):
        """(x, y, width, height) of a window as xwininfo reports it."""
        info = subprocess.run(["xwininfo", "-id", str(window)], env=self.env(), check=True,
                              capture_output=True, text=True, timeout=30).stdout
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def ping(self, window, timeout=EVENT_TIMEOUT):
        """Returns once the program that owns the top-level `window` has read
        every event the server queued for it before: it answers
        _NET_WM_PING, as Qt and Wine do, in turn with its other events. Wine
        sends the answer to the root for substructure listeners only."""
        connection = xdisplay.Display(self.display)
        try:
            root = connection.screen().root
            root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
            protocols = connection.intern_atom("WM_PROTOCOLS")
            stamp = next(_pings)
            target = connection.create_resource_object("window", window)
            target.send_event(xevent.ClientMessage(window=target, client_type=protocols, data=(
                32, [connection.intern_atom("_NET_WM_PING"), stamp, window, 0, 0])))
            connection.flush()
            deadline = time.monotonic() + timeout
            while True:
                while connection.pending_events():
                    answer = connection.next_event()
                    if (answer.type == X.ClientMessage and answer.client_type == protocols
                            and answer.data[1][1] == stamp):
                        return
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"waited {timeout:g} s for window {window:#x} to answer a ping")
                select.select([connection.fileno()], [], [], left)
        finally:
            connection.close()

    def close(self):
        if self._connection is not None:
            self._connection.close()
        self.process.terminate()
        self.process.wait(timeout=10)


class Korimbo:
    """The real program, with settings, runtime and home folders of its own.
    `env` is laid over the X server's environment and `unset` takes names
    out of it; `prefix` runs the program through another command (setpriv,
    unshare) that ends by executing it; `as_nobody` runs it as another user,
    since root writes anywhere and only another user meets a closed file;
    `read_stdout` keeps what it writes to stdout for stdout()."""

    def __init__(self, xserver, *args, config_home=None, env=None, unset=(), prefix=(), executable=None,
                 cwd=None, as_nobody=False, read_stdout=False):
        self.xserver = xserver
        self.home = tempfile.mkdtemp(prefix="korimbo-e2e-")
        os.chmod(self.home, 0o755)
        self.config_home = config_home or os.path.join(self.home, "config")
        self.runtime = os.path.join(self.home, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        if as_nobody:
            os.chown(self.runtime, NOBODY.pw_uid, NOBODY.pw_gid)
            prefix = [*AS_NOBODY, *prefix]
        full = xserver.env(XDG_CONFIG_HOME=self.config_home, XDG_RUNTIME_DIR=self.runtime, HOME=self.home)
        full.update(env or {})
        for name in unset:
            full.pop(name, None)
        self.process = subprocess.Popen([*prefix, executable or KORIMBO, *args], env=full, cwd=cwd,
                                        stdout=subprocess.PIPE if read_stdout else subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
        self._stdout = None
        self._stderr = None
        self._said = b""
        # Folders made for this run, removed with it.
        self.folders = [self.home]

    @property
    def settings_path(self):
        return os.path.join(self.config_home, "korimbo.ini")

    @property
    def same_user(self):
        """The environment of another start by the same user: the runtime
        folder holds the per-user locks."""
        return {"XDG_RUNTIME_DIR": self.runtime}

    def alive(self):
        return self.process.poll() is None

    def stderr(self):
        """Everything the program wrote to stderr; only once it has ended."""
        if self._stderr is None:
            self._stderr = (self._said + self.process.stderr.read()).decode(errors="replace")
        return self._stderr

    def stdout(self):
        """Everything the program wrote to stdout, started with read_stdout;
        only once it has ended."""
        if self._stdout is None:
            self._stdout = self.process.stdout.read().decode(errors="replace")
        return self._stdout

    def said(self, text):
        """Whether the running program has written `text` to stderr so far."""
        stream = self.process.stderr.fileno()
        os.set_blocking(stream, False)
        try:
            while chunk := os.read(stream, 65536):
                self._said += chunk
        except BlockingIOError:
            pass
        finally:
            os.set_blocking(stream, True)
        return text in self._said.decode(errors="replace")

    def holds_music(self):
        """Whether this program plays the tune: only the one that does holds
        the user's music lock, with a sound device or without."""
        return music_lock_holders(self.runtime) == [self.process.pid]

    def ended(self, timeout=EVENT_TIMEOUT):
        """The exit status, once the program has ended by itself."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"waited {timeout:g} s for the program to end") from None

    def ending(self, missing):
        """Why waiting for something of the program's is pointless: it has ended."""
        if self.alive():
            return None
        return f"the program ended with {self.process.returncode} and {missing}: {self.stderr()}"

    def wait_for_window(self, name, timeout=EVENT_TIMEOUT):
        return self.wait_for_windows(f"a window named {name!r}", lambda: self.xserver.search("--name", name),
                                     timeout)

    def wait_for_own_window(self, timeout=EVENT_TIMEOUT):
        """The first visible window of this process, once it is mapped."""
        return self.wait_for_windows("its window", lambda: self.xserver.search("--pid", self.process.pid),
                                     timeout)

    def wait_for_windows(self, what, find, timeout):
        def found():
            ids = find()
            if not ids:
                reason = self.ending(f"no {what}")
                if reason:
                    raise AssertionError(reason)
            return ids[0] if ids else None
        return wait_for(what, found, timeout)

    def stop(self):
        if self.alive():
            self.process.send_signal(signal.SIGKILL)
            self.process.wait(timeout=10)
        for stream in (self.process.stdout, self.process.stderr):
            if stream:
                stream.close()
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)


def quiet(xserver, program, window):
    """Gives `program` time to react to the input sent so far, once it has
    read it all (it answers a ping to its `window`); true when it is still
    running after that."""
    xserver.ping(window)
    try:
        program.process.wait(timeout=QUIET_PERIOD)
    except subprocess.TimeoutExpired:
        return True
    return False


def lines(text):
    return [line for line in text.splitlines() if line.strip()]


def close_to(pixel, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, expected))


def processes_of(path):
    """Pids of live programs running from `path`: a zombie has no exe, and has
    ended as far as anyone can see."""
    pids = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.readlink(f"/proc/{entry}/exe") == path:
                pids.append(int(entry))
        except OSError:
            pass
    return pids


def closed_with_strays(xserver, path):
    """Closes the test's X server, once the programs from `path` that still
    run on it, or were started by this test process, are killed; fails
    naming them. Other test runs on the machine keep theirs."""
    def ours(pid):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                on_display = f"DISPLAY={xserver.display}".encode() in environ.read().split(b"\0")
            with open(f"/proc/{pid}/stat") as stat:
                parent = int(stat.read().rpartition(")")[2].split()[1])
        except OSError:
            return False
        return on_display or parent == os.getpid()
    stray = [pid for pid in processes_of(path) if ours(pid)]
    for pid in stray:
        os.kill(pid, signal.SIGKILL)
    xserver.close()
    assert not stray, f"stray korimbo processes: {stray}"


def music_lock_holders(runtime):
    """Pids holding the tune's per-user lock in the runtime folder `runtime`,
    as the kernel lists them: the one program that plays the tune."""
    path = os.path.join(runtime, MUSIC_LOCK)
    if not os.path.exists(path):
        return []
    inode = os.stat(path).st_ino
    holders = []
    with open("/proc/locks") as locks:
        for line in locks:
            fields = line.split()
            if fields[1] == "FLOCK" and int(fields[5].split(":")[2]) == inode:
                holders.append(int(fields[4]))
    return holders


def window_manager_check(xserver):
    """The window that the root's _NET_SUPPORTING_WM_CHECK names, once a
    window manager runs on `xserver` and has said so; None before."""
    connection = xdisplay.Display(xserver.display)
    try:
        check = connection.get_atom("_NET_SUPPORTING_WM_CHECK", only_if_exists=True)
        named = connection.screen().root.get_full_property(check, X.AnyPropertyType) if check else None
        return named.value[0] if named and len(named.value) == 1 else None
    finally:
        connection.close()


# How long a window mapped to see whether the window manager frames it has
# before another one is mapped: the first may be mapped too early.
FRAME_PROBE_INTERVAL = 1.0


class WindowManager:
    """openbox on the X server, with home and cache folders of its own,
    from the moment it frames the windows mapped; it names its check window
    on the root (`check_window`) before that."""

    def __init__(self, xserver):
        self.home = tempfile.mkdtemp(prefix="korimbo-wm-")
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            ["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=self.log,
            env=xserver.env(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                            XDG_CACHE_HOME=os.path.join(self.home, "cache")))

        def named():
            if self.process.poll() is not None:
                self.log.seek(0)
                raise AssertionError(f"openbox ended with {self.process.returncode}: "
                                     f"{self.log.read().decode(errors='replace')}")
            return window_manager_check(xserver)

        try:
            self.check_window = wait_for("openbox to name its check window on the root", named)
            self._wait_until_it_frames(xserver)
        except BaseException:
            self.close()
            raise

    @staticmethod
    def _wait_until_it_frames(xserver):
        """Returns once a window mapped now gets a frame. openbox names its
        check window before it manages windows, and a window mapped in
        between stays unmapped, without a frame."""
        connection = xdisplay.Display(xserver.display)
        root = connection.screen().root
        probes = []
        next_probe = time.monotonic()

        def framed():
            nonlocal next_probe
            if any(probe.query_tree().parent.id != root.id for probe in probes):
                return True
            if time.monotonic() >= next_probe:
                probes.append(root.create_window(0, 0, 16, 16, 0, X.CopyFromParent))
                probes[-1].map()
                connection.sync()
                next_probe = time.monotonic() + FRAME_PROBE_INTERVAL
            return False

        try:
            wait_for("openbox to frame a window", framed)
        finally:
            # The probes go with the connection.
            connection.close()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)
