"""The Windows program under Wine for the end-to-end tests: a Wine prefix of
the run's own on an Xvfb, made once for the whole run with one persistent
wineserver, and the program started from a folder of the test's own, so
that what sits beside it (the tune, a stand-in password.cpl) is the test's.

Every wait is for an event, bounded as in the Linux harness."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "linux", "e2e"))

from harness import EVENT_TIMEOUT, XServer, wait_for  # noqa: E402

BUILD = os.environ.get("KORIMBO_WINDOWS_BUILD", "")
SCR = os.path.join(BUILD, "Korimbo.scr")
PREVIEW_HOST = os.path.join(BUILD, "tests", "preview_host_win.exe")
WINDOW_TEXTS = os.path.join(BUILD, "tests", "window_texts.exe")
SCRIPTED_PASSWORD_CPL = os.path.join(BUILD, "tests", "password-cpl", "scripted", "password.cpl")
MIDI_SINK = os.path.join(BUILD, "tests", "midi-sink", "midimap.dll")
SHORT_TUNE = os.path.join(BUILD, "tests", "ShortTune.mid")
TUNE = os.path.join(BUILD, "Korimbo.mid")
# No .NET or Gecko to install; Wine's own MIDI mapper gives way to a
# recording sink where a test puts one beside the program.
DLL_OVERRIDES = "mscoree,mshtml=;midimap=n"
# Making a prefix and starting Wine's desktop takes a while on a busy machine.
PREFIX_TIMEOUT = 300


def windows_path(path):
    """The name a Windows program knows a file of this machine by: Wine's
    drive Z: is the root."""
    return "Z:" + os.fspath(path).replace("/", "\\")


def server_listens(prefix):
    """Whether the Wine server of `prefix` takes clients. Debian's Wine names
    the server's folder in the prefix's file "wineserver", which the server
    writes as it starts; a client that comes meanwhile gives up ("please try
    running the same command again")."""
    try:
        with open(os.path.join(prefix, "wineserver")) as named:
            folder = named.read().strip()
    except OSError:
        return False
    return bool(folder) and bool(glob.glob(os.path.join(tempfile.gettempdir(), folder, "server-*", "socket")))


def running_from(folders):
    """Command lines of the live processes that run a program from one of
    `folders`."""
    found = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        if any(folder in command for folder in folders):
            found.append(command.strip())
    return found


class WineDesktop:
    """An Xvfb with a fresh Wine prefix whose windows appear on it. Without a
    window manager, Wine's windows are unmanaged ones."""

    def __init__(self, width=1024, height=768):
        self.xserver = XServer(width, height)
        self.prefix = tempfile.mkdtemp(prefix="korimbo-wine-", dir=BUILD or None)
        self.server = None
        try:
            self.server = subprocess.Popen(["wineserver", "--persistent", "--foreground"], env=self.env(),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("the Wine server", lambda: server_listens(self.prefix), timeout=PREFIX_TIMEOUT)
            self.run("wineboot", "--init", timeout=PREFIX_TIMEOUT)
            self.reg("add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N", "/f")
        except BaseException:
            self.close()
            raise

    def env(self, **extra):
        env = self.xserver.env(WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES=DLL_OVERRIDES)
        env.update(extra)
        return env

    def run(self, *command, timeout=EVENT_TIMEOUT * 3, check=True):
        """A Wine program run to its end, with its output. The output goes
        through files: services that a Wine program starts would hold a pipe
        open long after it has ended."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            result = subprocess.run(["wine", *command], env=self.env(), stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=err, timeout=timeout)
            out.seek(0)
            err.seek(0)
            result.stdout = out.read().decode(errors="replace")
            result.stderr = err.read().decode(errors="replace")
        if check:
            result.check_returncode()
        return result

    def reg(self, *arguments, check=True):
        return self.run("reg", *arguments, check=check)

    def value(self, key, name):
        """A registry value's text, or None when it is missing."""
        result = self.reg("query", key, "/v", name, check=False)
        if result.returncode != 0:
            return None
        for line in result.stdout.splitlines():
            fields = line.split(None, 2)
            if len(fields) >= 2 and fields[0].lower() == name.lower() and fields[1].startswith("REG_"):
                return fields[2] if len(fields) == 3 else ""
        return None

    def window_texts(self, title):
        """The texts of the top-level window titled `title` and of its
        children, as a user reads them; None while there is no such window."""
        result = self.run(WINDOW_TEXTS, title, check=False)
        return result.stdout.splitlines() if result.returncode == 0 else None

    def close(self):
        if self.server is not None:
            subprocess.run(["wineserver", "--kill"], env=self.env(), timeout=60)
            try:
                self.server.wait(timeout=60)
            except subprocess.TimeoutExpired:
                # A server that its prefix no longer names cannot be told to
                # end; it is the run's own, so it ends here.
                self.server.kill()
                self.server.wait()
        shutil.rmtree(self.prefix, ignore_errors=True)
        self.xserver.close()


class Scr:
    """Korimbo.scr started from a folder of its own with `args`; `beside`
    names further files to put beside it ({name in the folder: source}).
    The folder is made in `within`, or in the system's temporary folder."""

    def __init__(self, desktop, *args, beside=None, env=None, within=None):
        self.desktop = desktop
        self.folder = tempfile.mkdtemp(prefix="korimbo-scr-", dir=within)
        self.path = os.path.join(self.folder, "Korimbo.scr")
        shutil.copy(SCR, self.path)
        shutil.copy(TUNE, os.path.join(self.folder, "Korimbo.mid"))
        for name, source in (beside or {}).items():
            shutil.copy(source, os.path.join(self.folder, name))
        self.process = subprocess.Popen(["wine", self.path, *args], env=desktop.env(**(env or {})),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.window = None
        self._stdout = None
        self._stderr = None

    def alive(self):
        return self.process.poll() is None

    def ended(self, timeout=EVENT_TIMEOUT):
        """The exit status, once the program has ended by itself."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"waited {timeout:g} s for the program to end") from None

    def stdout(self):
        """Everything the program wrote to stdout; only once it has ended."""
        if self._stdout is None and not self.alive():
            self._stdout = self.process.stdout.read().decode(errors="replace")
        return self._stdout or ""

    def stderr(self):
        """Everything the program wrote to stderr; only once it has ended."""
        if self._stderr is None and not self.alive():
            self._stderr = self.process.stderr.read().decode(errors="replace")
        return self._stderr or ""

    def wait_for_window(self, name, timeout=EVENT_TIMEOUT):
        """The first visible window of this process named `name`."""
        def found():
            ids = self.desktop.xserver.search("--pid", self.process.pid, "--name", f"^{name}$")
            if not ids and not self.alive():
                raise AssertionError(f"the program ended with {self.process.returncode} and no window "
                                     f"{name!r}: {self.stderr()}")
            return ids[0] if ids else None
        return wait_for(f"a window named {name!r}", found, timeout)

    def stop(self):
        if self.alive():
            self.process.kill()
            self.process.wait(timeout=30)
        self.process.stdout.close()
        self.process.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)


class PreviewHost:
    """tests/windows/e2e/preview_host: a window with a 152x112 pane for a
    preview, which lists the pane's children, destroys the pane, tells
    whether its window is the foreground one and ends at once when asked."""

    def __init__(self, desktop):
        self.process = subprocess.Popen(["wine", PREVIEW_HOST], env=desktop.env(), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.pane = int(self._line())

    def _line(self):
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError(f"the preview host ended with {self.process.wait(timeout=30)}")
        return line.strip()

    def _ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def children(self):
        """The pane's child windows as (class, "WxH", "visible"|"hidden")."""
        self._ask("children")
        found = []
        while (line := self._line()) != "end":
            found.append(tuple(line.split()))
        return found

    def destroy_pane(self):
        self._ask("destroy")
        assert self._line() == "destroyed"

    def in_foreground(self):
        self._ask("foreground")
        return self._line() == "yes"

    def exit(self):
        """Ends the host's process at once, its windows not destroyed."""
        self._ask("exit")

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=EVENT_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=30)
        self.process.stdout.close()
