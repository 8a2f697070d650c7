"""What the end-to-end tests share: an X server of their own, the real
program started in it with a private settings folder, xdotool, screenshots,
and a small runner that prints 'N passed, N failed'."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from PIL import Image

KORIMBO = os.environ.get("KORIMBO", "")
STARTUP_TIMEOUT = 20.0


class XServer:
    """An Xvfb of the given size, on a display number it picks itself."""

    def __init__(self, width=1024, height=768):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.display)
        env.pop("QT_QPA_PLATFORM", None)
        env.update(extra)
        return env

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=check,
                              capture_output=True, text=True, timeout=30).stdout

    def screenshot(self):
        png = subprocess.run(["import", "-display", self.display, "-window", "root", "png:-"],
                             check=True, capture_output=True, timeout=30).stdout
        path = tempfile.mktemp(suffix=".png")
        with open(path, "wb") as out:
            out.write(png)
        image = Image.open(path).convert("RGB")
        os.unlink(path)
        return image

    def window_ids(self, name):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=self.env(),
                                capture_output=True, text=True, timeout=30)
        return [int(line) for line in result.stdout.split()]

    def pid_window_ids(self, pid):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=self.env(),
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

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Korimbo:
    """The real program, started with its own settings and runtime folders."""

    def __init__(self, xserver, *args, config_home=None, extra_env=None):
        self.xserver = xserver
        self.home = tempfile.mkdtemp(prefix="korimbo-e2e-")
        self.config_home = config_home or os.path.join(self.home, "config")
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = xserver.env(XDG_CONFIG_HOME=self.config_home, XDG_RUNTIME_DIR=runtime, HOME=self.home)
        env.update(extra_env or {})
        self.process = subprocess.Popen([KORIMBO, *args], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)

    @property
    def settings_path(self):
        return os.path.join(self.config_home, "korimbo.ini")

    def alive(self):
        return self.process.poll() is None

    def wait(self, timeout=10.0):
        return self.process.wait(timeout=timeout)

    def ends_within(self, seconds):
        """Whether the program ends before `seconds` are up, watched closely
        enough to tell a deadline kept from one missed."""
        return wait_until(lambda: not self.alive(), timeout=seconds, interval=0.01)

    def wait_for_window(self, name, timeout=STARTUP_TIMEOUT):
        return poll_window(lambda: self.xserver.window_ids(name), self.ending, f"window named {name!r}", timeout)

    def wait_for_own_window(self, timeout=STARTUP_TIMEOUT):
        """The first visible window of this process, once it is mapped."""
        return poll_window(lambda: self.xserver.pid_window_ids(self.process.pid), self.ending, "window", timeout)

    def ending(self):
        """Why waiting for a window is pointless: the program has ended."""
        if self.alive():
            return None
        return f"korimbo ended with {self.process.returncode}: {self.process.stderr.read()}"

    def stop(self):
        if self.alive():
            self.process.send_signal(signal.SIGKILL)
            self.process.wait(timeout=10)
        self.process.stdout.close()
        self.process.stderr.close()
        shutil.rmtree(self.home, ignore_errors=True)


def poll_window(find, ending, what, timeout):
    """The first window `find` reports, failing as soon as `ending` gives a
    reason (the program is gone) or the time is up."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ids = find()
        if ids:
            return ids[0]
        reason = ending()
        if reason:
            raise AssertionError(reason)
        time.sleep(0.05)
    raise AssertionError(f"no {what} within {timeout} s")


def wait_until(condition, timeout=10.0, interval=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(interval)
    return condition()


def close_to(pixel, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, expected))


def korimbo_processes():
    """Pids of programs still running from this build's binary."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.readlink(f"/proc/{entry}/exe") == os.path.realpath(KORIMBO):
                pids.append(int(entry))
        except OSError:
            pass
    return pids


def run(tests):
    """Runs every test_ function given, each in a fresh X server of the size
    it asks for, and checks that none leaves a program running."""
    if not KORIMBO or not os.access(KORIMBO, os.X_OK):
        print("KORIMBO must name the built program", file=sys.stderr)
        sys.exit(2)
    passed = failed = 0
    for name, test in list(tests.items()):
        if not name.startswith("test_") or not callable(test):
            continue
        size = getattr(test, "screen", (1024, 768))
        xserver = XServer(*size)
        started = time.monotonic()
        try:
            test(xserver)
            stray = korimbo_processes()
            if stray:
                raise AssertionError(f"stray korimbo processes: {stray}")
            passed += 1
            print(f"PASS {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception:  # noqa: BLE001 - every failure is reported and counted
            failed += 1
            print(f"FAIL {name}", flush=True)
            traceback.print_exc()
            for pid in korimbo_processes():
                os.kill(pid, signal.SIGKILL)
        finally:
            xserver.close()
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


def screen(width, height):
    """Marks a test to run on a screen of the given size."""
    def mark(test):
        test.screen = (width, height)
        return test
    return mark
