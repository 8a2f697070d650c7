"""One show per user and display: shows started together make exactly one,
a show killed outright leaves nothing that stops the next, and the same
user's show on another display runs beside it. Without a runtime folder the
locks live where no other user can make, take or swap them."""

import fcntl
import os
import shlex
import shutil
import signal
import stat
import tempfile

import pytest

import harness
import hostile
from harness import EVENT_TIMEOUT, NOBODY, lines, music_lock_holders, wait_for

TOGETHER = 20
# Twenty programs starting at once on a loaded machine: each needs the
# patience of one, and they share the cores.
TOGETHER_TIMEOUT = 4 * EVENT_TIMEOUT


def test_twenty_shows_started_at_once_make_one(xserver, start):
    first = start("/s")
    shows = [first] + [start("/s", env=first.same_user) for _ in range(TOGETHER - 1)]
    wait_for("all shows but one to end", lambda: sum(show.alive() for show in shows) <= 1,
             timeout=TOGETHER_TIMEOUT)
    running = [show for show in shows if show.alive()]
    assert len(running) == 1, f"{len(running)} shows run"
    running[0].wait_for_own_window()
    for show in shows:
        if show is not running[0]:
            assert show.process.returncode == 0, show.stderr()
            hostile.assert_no_sanitizer_report(show.stderr())
            assert xserver.search("--pid", show.process.pid) == [], "a show that left has a window"


def test_a_show_killed_outright_does_not_block_the_next(start):
    first = start("/s")
    first.wait_for_own_window()
    assert first.holds_music(), "the first show plays no music"
    first.process.send_signal(signal.SIGKILL)
    first.process.wait(timeout=10)
    second = start("/s", env=first.same_user)
    second.wait_for_own_window()
    assert second.alive()
    assert music_lock_holders(first.runtime) == [second.process.pid], "the next show plays no music"


def test_a_users_shows_on_two_displays_both_run_with_one_tune(xserver, start):
    """A second session of the same user on another display (a remote
    desktop beside the console) has a show of its own; a second show on
    either display still does nothing, and one of the two plays the tune."""
    other = harness.XServer()
    programs = []
    try:
        first = start("/s")
        beside = harness.Korimbo(other, "/s", env=first.same_user)
        programs += [first, beside]
        first.wait_for_own_window()
        beside.wait_for_own_window()

        for display in (xserver, other):
            again = harness.Korimbo(display, "/s", env=first.same_user)
            programs.append(again)
            assert again.ended() == 0, again.stderr()
            hostile.assert_no_sanitizer_report(again.stderr())
            assert display.search("--pid", again.process.pid) == [], "a second show on one display has a window"
        assert first.alive() and beside.alive(), "a show ended by itself"
        # Each asks for the tune before it shows its window.
        holders = music_lock_holders(first.runtime)
        assert len(holders) == 1 and holders[0] in (first.process.pid, beside.process.pid), holders
    finally:
        # Every program of the test ends before the second server closes,
        # which fails on any program of this build still running.
        for program in programs:
            program.stop()
        harness.closed_with_strays(other, os.path.realpath(harness.KORIMBO))


# Without a runtime folder the locks live in a folder of the user's own in
# /tmp. Each test here has a /tmp of its own: a folder open to all that the
# program sees in its place, where the test plays the other user.

OWN_FOLDER = f"korimbo-{os.geteuid()}"
SHOW_RUNS = "korimbo: no lock for the show, which runs all the same: "
TUNE_PLAYS = "korimbo: no lock for the tune, which plays all the same: "
# What Qt says where the session names no runtime folder.
NO_RUNTIME_FOLDER = "QStandardPaths: XDG_RUNTIME_DIR not set"


class PrivateTmp:
    """A folder that stands for /tmp to the programs started with `prefix`,
    and the locks that this test holds in it as another user would."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="korimbo-tmp-")
        os.chmod(self.path, 0o1777)
        self._held = []

    @property
    def prefix(self):
        """Runs the program with this folder as its /tmp: a mount namespace
        of its own, so nothing else on the machine sees it (root only, as CI
        runs). The X server is reached through its abstract socket. The
        program's own folder and its home (its settings) stay where they are,
        also where they lie in the real /tmp (a build tree cloned there)."""
        private = shlex.quote(self.path)
        keep = ('keep() { case "$1" in /tmp/*) mkdir -p ' + private + '"${1#/tmp}" && '
                'mount --bind "$1" ' + private + '"${1#/tmp}";; esac; }; '
                'keep "$(cd "$(dirname "$0")" && pwd -P)" && keep "$HOME" && ')
        return ["unshare", "--mount", "--propagation", "private", "sh", "-c",
                keep + f'mount --rbind {private} /tmp && exec "$0" "$@"']

    def join(self, *names):
        return os.path.join(self.path, *names)

    def hold(self, name):
        """Another user's lock file `name`, open to all, locked as its owner
        would lock it."""
        fd = os.open(self.join(name), os.O_RDWR | os.O_CREAT, 0o666)
        os.fchown(fd, NOBODY.pw_uid, NOBODY.pw_gid)
        os.fchmod(fd, 0o666)
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        self._held.append(fd)

    def close(self):
        for fd in self._held:
            os.close(fd)
        shutil.rmtree(self.path)


@pytest.fixture
def private_tmp():
    tmp = PrivateTmp()
    yield tmp
    tmp.close()


def start_without_runtime_folder(start, tmp, *args, **kwargs):
    return start(*args, prefix=tmp.prefix, unset=["XDG_RUNTIME_DIR"], **kwargs)


def own_folder(mode=0o700, owner=None):
    def lay_out(tmp):
        os.mkdir(tmp.join(OWN_FOLDER))
        os.chmod(tmp.join(OWN_FOLDER), mode)
        if owner:
            os.chown(tmp.join(OWN_FOLDER), owner.pw_uid, owner.pw_gid)
    return lay_out


def link_to_elsewhere(tmp):
    os.mkdir(tmp.join("elsewhere"), 0o700)
    os.symlink(tmp.join("elsewhere"), tmp.join(OWN_FOLDER))


@pytest.mark.parametrize("lay_out, why", [
    pytest.param(own_folder(owner=NOBODY), f" belongs to user {NOBODY.pw_uid}, not to user {os.geteuid()}",
                 id="another user's folder"),
    pytest.param(own_folder(mode=0o755), " has mode 0755, not 0700", id="a folder open to others"),
    pytest.param(own_folder(mode=0o1777), " has mode 0777, not 0700", id="a folder open to all"),
    pytest.param(link_to_elsewhere, " is a symbolic link", id="a symbolic link in its place"),
])
def test_a_folder_that_is_not_the_users_alone_is_refused_and_the_show_runs_all_the_same(
        xserver, start, private_tmp, lay_out, why):
    """Whatever stands at the folder's name and is not the user's alone holds
    no lock of theirs: the show says so and runs with its tune, which no
    other show can be told from, and makes nothing in it or through it."""
    lay_out(private_tmp)
    program = start_without_runtime_folder(start, private_tmp, "/s")
    program.wait_for_own_window()
    xserver.xdotool("key", "space")
    assert program.ended() == 0, program.stderr()
    hostile.assert_no_sanitizer_report(program.stderr())
    said = [line for line in lines(program.stderr()) if line.startswith((SHOW_RUNS, TUNE_PLAYS))]
    assert said == [SHOW_RUNS + f"/tmp/{OWN_FOLDER}{why}", TUNE_PLAYS + f"/tmp/{OWN_FOLDER}{why}"], program.stderr()
    for folder in (OWN_FOLDER, "elsewhere"):
        path = private_tmp.join(folder)
        assert not os.path.isdir(path) or os.listdir(path) == [], f"something was made in {folder}"


@pytest.mark.parametrize("held", [
    pytest.param("korimbo-show-x11-{display}-{uid}.lock", id="the show's"),
    pytest.param("korimbo-music-{uid}.lock", id="the tune's"),
])
def test_another_users_lock_at_a_name_in_tmp_stops_neither_the_show_nor_its_tune(
        xserver, start, private_tmp, held):
    """Another user who makes and holds a lock at the name a bare file in
    /tmp would have: the show runs, with its tune, and says nothing of it."""
    private_tmp.hold(held.format(display=xserver.display.lstrip(":"), uid=os.geteuid()))
    program = start_without_runtime_folder(start, private_tmp, "/s")
    program.wait_for_own_window()
    own = private_tmp.join(OWN_FOLDER)
    wait_for("the show to play the tune", lambda: music_lock_holders(own) == [program.process.pid])
    info = os.lstat(own)
    assert stat.S_ISDIR(info.st_mode) and info.st_uid == os.geteuid() and stat.S_IMODE(info.st_mode) == 0o700, info
    xserver.xdotool("key", "space")
    assert program.ended() == 0, program.stderr()
    assert [line for line in lines(program.stderr()) if line.startswith("korimbo: no lock")] == [], program.stderr()


def test_without_a_runtime_folder_a_second_show_on_the_display_does_nothing(xserver, start, private_tmp):
    first = start_without_runtime_folder(start, private_tmp, "/s")
    first.wait_for_own_window()
    second = start_without_runtime_folder(start, private_tmp, "/s")
    assert second.ended() == 0, second.stderr()
    assert [line for line in lines(second.stderr()) if not line.startswith(NO_RUNTIME_FOLDER)] == [], second.stderr()
    assert xserver.search("--pid", second.process.pid) == [], "a second show has a window"
    assert first.alive(), "the first show ended"
