"""The show as XScreenSaver runs it: Debian's own xscreensaver, unpacked into
a folder of its own (never installed), blanks our X server with the program
as its only saver, and ends it again.

The package comes from /var/cache/korimbo-test, where scripts/setup.sh puts
it, or from the .deb named by KORIMBO_XSCREENSAVER_DEB. Without one the tests
are skipped."""

import contextlib
import glob
import os
import shutil
import signal
import subprocess
import tempfile

import pytest

import hostile
from harness import AS_NOBODY, EVENT_TIMEOUT, NOBODY, processes_of, wait_for
from scene import best_background_difference

DEB_FOLDER = "/var/cache/korimbo-test"
# How the program's entry in ~/.xscreensaver asks for the show: on the
# window named by XSCREENSAVER_WINDOW, as every saver of that host does.
SAVER_ARGS = ("--root",)
# The 800x600 picture centred on the test's 1024x768 screen, which the
# host's window covers whole.
PICTURE_ORIGIN = (112, 84)
# Long enough that the saver never blanks by itself while a test that
# blanks it by command still looks at the unblanked screen.
NEVER_IDLE = "0:30:00"
# Short, so that waiting for the saver to blank by itself takes little.
SHORT_IDLE = "0:00:05"
# An idle timeout of SHORT_IDLE, plus the time a sanitizer build takes to start.
IDLE_BLANKING = 60.0
HELPERS = ("xscreensaver-gfx", "xscreensaver-auth", "xscreensaver-systemd")


def deb_path():
    """The xscreensaver package to run, or None when this machine has none."""
    named = os.environ.get("KORIMBO_XSCREENSAVER_DEB")
    if named:
        return named if os.path.isfile(named) else None
    architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True).stdout.strip()
    found = glob.glob(os.path.join(DEB_FOLDER, f"xscreensaver_*_{architecture}.deb"))
    return max(found, key=os.path.getmtime) if found else None


def unpack(deb):
    folder = tempfile.mkdtemp(prefix="korimbo-xscreensaver-")
    # The saver runs as nobody when we are root, and must reach its helpers.
    os.chmod(folder, 0o755)
    subprocess.run(["dpkg-deb", "-x", deb, folder], check=True, timeout=60)
    # The locker comes set-uid root; locking stays off here, and no set-uid
    # copy should sit about in /tmp.
    auth = os.path.join(folder, "usr", "libexec", "xscreensaver", "xscreensaver-auth")
    if os.path.exists(auth):
        os.chmod(auth, 0o755)
    return folder


@pytest.fixture(scope="module")
def xscreensaver():
    """The folder that holds the unpacked package's usr/bin/xscreensaver."""
    deb = deb_path()
    if not deb:
        where = os.environ.get("KORIMBO_XSCREENSAVER_DEB") or f"{DEB_FOLDER}/xscreensaver_*.deb"
        pytest.skip(f"no xscreensaver package at {where}; scripts/setup.sh downloads it")
    folder = unpack(deb)
    yield folder
    shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture
def screensaver(xserver, xscreensaver):
    """Starts xscreensaver on the test's X server (idle timeout as for
    ScreenSaver); every one started is stopped after the test."""
    savers = []

    def started(idle=NEVER_IDLE):
        savers.append(ScreenSaver(xserver, xscreensaver, idle))
        return savers[-1]

    yield started
    for saver in savers:
        saver.stop()


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rpartition(")")[2].split()[0] != "Z"
    except FileNotFoundError:
        return False


class ScreenSaver:
    """xscreensaver on the test's X server, with a home of its own whose
    settings name a copy of the program as the only saver: no fading, no
    locking, no splash. As root it runs as nobody, since it launches no saver
    for root; the copy is there because nobody may not read the build tree."""

    def __init__(self, xserver, unpacked, idle):
        self.xserver = xserver
        self.unpacked = unpacked
        self.copy = hostile.private_copy(hostile.tune_bytes())
        self.program = os.path.join(self.copy, "korimbo")
        self.home = tempfile.mkdtemp(prefix="korimbo-xss-home-")
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        command = " ".join([self.program, *SAVER_ARGS])
        with open(os.path.join(self.home, ".xscreensaver"), "w") as settings:
            settings.write(f"mode: one\nselected: 0\ntimeout: {idle}\ncycle: 0:00:00\nlock: False\n"
                           "fade: False\nunfade: False\nsplash: False\ndpmsEnabled: False\n"
                           f"programs: {command} \\n\n")
        prefix = []
        if os.geteuid() == 0:
            for folder, _, files in os.walk(self.home):
                for name in [folder, *(os.path.join(folder, f) for f in files)]:
                    os.chown(name, NOBODY.pw_uid, NOBODY.pw_gid)
            prefix = AS_NOBODY
        # The daemon starts xscreensaver-gfx and its other helpers through
        # PATH, ahead of which it puts the compiled-in /usr/libexec folder:
        # with no xscreensaver installed, ours are the ones found.
        path = ":".join([self.bin("usr/libexec/xscreensaver"), self.bin("usr/bin"), "/usr/bin", "/bin"])
        env = xserver.env(HOME=self.home, XDG_RUNTIME_DIR=runtime,
                          XDG_CONFIG_HOME=os.path.join(self.home, "config"), PATH=path)
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([*prefix, self.bin("usr/bin/xscreensaver"), "-no-splash", "-verbose"],
                                        env=env, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        try:
            self.wait_for("xscreensaver to answer commands", lambda: self.command("-time", check=False) == 0)
        except BaseException:
            self.stop()
            raise

    def bin(self, relative):
        return os.path.join(self.unpacked, relative)

    def alive(self):
        return self.process.poll() is None

    def wait_for(self, what, condition, timeout=EVENT_TIMEOUT):
        """wait_for, failing at once should the daemon end, and with all it
        wrote in the failure."""
        def met():
            if not self.alive():
                raise AssertionError(f"xscreensaver ended with {self.process.returncode}")
            return condition()
        with self.reporting():
            return wait_for(what, met, timeout)

    @contextlib.contextmanager
    def reporting(self):
        """Adds all the daemon wrote to a failure."""
        try:
            yield
        except AssertionError as failure:
            raise AssertionError(f"{failure}:\n{self.output()}") from None

    def command(self, option, check=True):
        result = subprocess.run([self.bin("usr/bin/xscreensaver-command"), option], env=self.xserver.env(),
                                capture_output=True, text=True, timeout=30)
        if check:
            assert result.returncode == 0, f"xscreensaver-command {option}: {result.stderr}\n{self.output()}"
        return result.returncode

    def output(self):
        """All the daemon, its helpers and the show wrote."""
        self.log.seek(0)
        return self.log.read()

    def wait_for_show(self, timeout=EVENT_TIMEOUT):
        """The pid of the one show the saver started."""
        shows = self.wait_for("a show to start", lambda: processes_of(self.program), timeout)
        assert len(shows) == 1, f"shows {shows}:\n{self.output()}"
        return shows[0]

    def wait_for_picture(self, show):
        """The picture on the screen, drawn by the show that started: the host
        starts a saver again each time one ends, so a show that gave up at
        once would still leave a process to find."""
        self.wait_for("the picture on the screen",
                      lambda: best_background_difference(self.xserver.screenshot(), PICTURE_ORIGIN) < 6)
        assert processes_of(self.program) == [show], f"the show was started again:\n{self.output()}"

    def wait_for_show_end(self, show, cause):
        self.wait_for(f"the show (pid {show}) to end after {cause}", lambda: not running(show))

    def exit(self):
        """Ends the daemon as a user does, and checks that it took everything
        it had started with it."""
        self.command("-exit")
        try:
            status = self.process.wait(timeout=EVENT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"xscreensaver still runs after -exit:\n{self.output()}") from None
        assert status == 0, f"xscreensaver ended with {status}:\n{self.output()}"
        with self.reporting():
            wait_for("everything xscreensaver started to end", lambda: not self.leftovers())
        hostile.assert_no_sanitizer_report(self.output())

    def leftovers(self):
        pids = processes_of(self.program)
        for helper in HELPERS:
            pids += processes_of(self.bin(os.path.join("usr/libexec/xscreensaver", helper)))
        return pids

    def stop(self):
        if self.alive():
            self.process.kill()
            self.process.wait(timeout=10)
        for pid in self.leftovers():
            os.kill(pid, signal.SIGKILL)
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.copy, ignore_errors=True)


def wait_for_picture_gone(xserver):
    wait_for("the picture to leave the screen",
             lambda: best_background_difference(xserver.screenshot(), PICTURE_ORIGIN) > 30)


def test_activate_shows_the_picture_and_deactivate_ends_the_show(xserver, screensaver):
    """Twice in a row, so that the first show's end leaves nothing (its
    one-per-user lock, a window) that keeps the second from starting."""
    saver = screensaver()
    for _ in range(2):
        saver.command("-activate")
        show = saver.wait_for_show()
        saver.wait_for_picture(show)
        saver.command("-deactivate")
        saver.wait_for_show_end(show, "-deactivate")
        wait_for_picture_gone(xserver)
    saver.exit()


def test_idle_time_starts_the_show_and_a_key_ends_it(xserver, screensaver):
    """The way a user meets it: nobody touches the machine, the saver blanks
    by itself; a key press unblanks it and the show goes."""
    saver = screensaver(idle=SHORT_IDLE)
    show = saver.wait_for_show(timeout=IDLE_BLANKING)
    saver.wait_for_picture(show)
    xserver.xdotool("key", "a")
    saver.wait_for_show_end(show, "a key press")
    saver.exit()


def test_exit_while_blanked_leaves_nothing_running(xserver, screensaver):
    saver = screensaver()
    saver.command("-activate")
    saver.wait_for_picture(saver.wait_for_show())
    saver.exit()
    wait_for_picture_gone(xserver)
