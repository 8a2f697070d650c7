"""What the tests of bad input and faults add to the harness: the program
started in an environment made by hand (variables removed, another user, a
copy of the binary beside a tune of our choice, a SoundFont hidden), the
checks on how it ended, and the pointer's shape on the screen."""

import ctypes
import os
import pwd
import shutil
import subprocess
import tempfile

import harness

# Generous for a sanitizer build that only starts and gives up.
ENDS_AT_ONCE = 20.0
SOUNDFONT = "/usr/share/sounds/sf2/default-GM.sf2"
AS_NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
NOBODY = pwd.getpwnam("nobody")
SANITIZER_MARKS = ("Sanitizer", "runtime error:")


class Program:
    """The program with exactly the environment given: `env` is laid over the
    X server's, `unset` names variables to take out, `prefix` runs it through
    another command (setpriv, unshare) that ends by executing it."""

    def __init__(self, xserver, *args, env=None, unset=(), prefix=(), executable=None, cwd=None, as_nobody=False):
        self.xserver = xserver
        self.home = tempfile.mkdtemp(prefix="korimbo-hostile-")
        os.chmod(self.home, 0o755)
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        if as_nobody:
            # Root writes anywhere: only another user meets a closed file.
            os.chown(runtime, NOBODY.pw_uid, NOBODY.pw_gid)
            prefix = [*AS_NOBODY, *prefix]
        full = xserver.env(XDG_CONFIG_HOME=os.path.join(self.home, "config"), XDG_RUNTIME_DIR=runtime,
                           HOME=self.home)
        full.update(env or {})
        for name in unset:
            full.pop(name, None)
        self.process = subprocess.Popen([*prefix, executable or harness.KORIMBO, *args], env=full, cwd=cwd,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self._stderr = None
        # Folders made for this run, removed with it.
        self.folders = [self.home]

    def alive(self):
        return self.process.poll() is None

    def stderr(self):
        """Everything the program wrote to stderr; only once it has ended."""
        if self._stderr is None:
            self._stderr = self.process.stderr.read().decode(errors="replace")
        return self._stderr

    def wait_for_own_window(self, timeout=harness.STARTUP_TIMEOUT):
        return harness.poll_window(lambda: self.xserver.pid_window_ids(self.process.pid),
                                   lambda: self.ending("no window"), "window", timeout)

    def wait_for_window(self, name, timeout=harness.STARTUP_TIMEOUT):
        return harness.poll_window(lambda: self.xserver.window_ids(name),
                                   lambda: self.ending(f"no {name!r}"), f"window {name!r}", timeout)

    def ending(self, missing):
        if self.alive():
            return None
        return f"ended with {self.process.returncode} and {missing}: {self.stderr()}"

    def ended(self, timeout=ENDS_AT_ONCE):
        """The exit status, once the program has ended by itself."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"still running after {timeout} s") from None

    def stop(self):
        if self.alive():
            self.process.kill()
            self.process.wait(timeout=10)
        self.process.stderr.close()
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)


def lines(text):
    return [line for line in text.splitlines() if line.strip()]


def assert_no_sanitizer_report(text):
    assert not any(mark in text for mark in SANITIZER_MARKS), text


def private_copy(tune=None):
    """A folder holding a copy of the program and, when `tune` is bytes, a
    Korimbo.mid with them: the program looks for its tune beside itself."""
    folder = tempfile.mkdtemp(prefix="korimbo-copy-")
    os.chmod(folder, 0o755)
    shutil.copy2(harness.KORIMBO, os.path.join(folder, "korimbo"))
    if tune is not None:
        with open(os.path.join(folder, "Korimbo.mid"), "wb") as out:
            out.write(tune)
    return folder


def without_soundfont():
    """A prefix that runs the program where the General MIDI SoundFont reads
    as an empty file: a mount namespace of its own, so nothing else on the
    machine sees it (root only, as CI runs)."""
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c",
            f'mount --bind /dev/null "$(realpath {SOUNDFONT})" && exec "$0" "$@"']


def tune_bytes():
    with open(os.path.join(os.path.dirname(harness.KORIMBO), "Korimbo.mid"), "rb") as tune:
        return tune.read()


def pointer_visible(display):
    """Whether the pointer shows anything where it is now (XFixes): the show
    blanks it over its window; once the show has gone the server draws the
    root window's own pointer again."""
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")

    class CursorImage(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                    ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                    ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]

    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    assert connection, display
    try:
        image = xfixes.XFixesGetCursorImage(connection)
        assert image, "no cursor image"
        size = image.contents.width * image.contents.height
        # ARGB in the low 32 bits of each long: any alpha is a drawn pixel.
        shown = any((image.contents.pixels[i] >> 24) & 0xFF for i in range(size))
        x11.XFree(image)
        return shown
    finally:
        x11.XCloseDisplay(connection)
