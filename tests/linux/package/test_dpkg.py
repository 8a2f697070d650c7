"""The Debian package installed with dpkg into the running system, the
program then started the way a desktop and XScreenSaver start it, and the
package removed again. This changes the machine, so it runs only when
KORIMBO_SYSTEM_TESTS=1 asks for it, as root, and where no korimbo is
installed."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from installed_tree import (DESKTOP, LAYOUT, LINK, PACKAGE, PACKAGE_PREFIX, PROGRAM, SETTINGS, check_files,
                            desktop_entry, run)

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
import harness  # noqa: E402 - found through the path set just above

INSTALLED_PATHS = {Path(PACKAGE_PREFIX, path) for path in LAYOUT}
INSTALLED_PROGRAM = str(Path(PACKAGE_PREFIX, PROGRAM))
INSTALLED_LINK = str(Path(PACKAGE_PREFIX, LINK))
# The PATH of a desktop session, with nothing of this build on it.
SEARCH_PATH = f"{PACKAGE_PREFIX}/bin:/bin"
# What dpkg-query says of a package that is not (or no longer) installed.
NOT_INSTALLED = ("", "unknown ok not-installed")
# Folders that the package makes: gone with it, unless another package owns
# them too.
PACKAGE_FOLDERS = (Path(PACKAGE_PREFIX, PROGRAM).parent, Path(PACKAGE_PREFIX, SETTINGS).parent.parent)

DIALOG_TITLE = "Korimbo Screensaver - Options"
# The dialog's Cancel button, in client pixels (its twips / 15).
CANCEL = (121 + 38, 348 + 13)
MUSIC_PREFIX = "korimbo: music:"
# Music lines that a working install may print: a machine without sound
# still plays the tune, in silence.
HARMLESS_MUSIC_LINES = {"korimbo: music: no sound device; the tune goes on in silence"}


def package_status():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE], capture_output=True, text=True, timeout=30)
    return result.stdout.strip() if result.returncode == 0 else ""


def present_paths():
    return sorted(str(path) for path in INSTALLED_PATHS if os.path.lexists(path))


def why_not_dpkg():
    """The reason the package cannot be installed here, or None."""
    if os.environ.get("KORIMBO_SYSTEM_TESTS") != "1":
        return "changes the system: set KORIMBO_SYSTEM_TESTS=1 to run it"
    if os.geteuid() != 0:
        return "needs root"
    if not shutil.which("dpkg"):
        return "no dpkg"
    status = package_status()
    if status not in NOT_INSTALLED:
        return f"package {PACKAGE} is already on this machine ({status})"
    # A hand-made install in the same place would be overwritten and then
    # removed with the package.
    if present_paths():
        return f"files that the package would own are already there: {present_paths()}"
    return None


@pytest.fixture(scope="session", autouse=True)
def system_may_change():
    """Skips every test here, before the package is even built, unless this
    machine may take the package."""
    reason = why_not_dpkg()
    if reason:
        pytest.skip(reason)


@pytest.fixture
def installed(deb):
    """The package, installed with dpkg for this test and removed after it
    whatever the test found. A dpkg -i that fails half-way, on a missing
    dependency say, leaves the package unpacked: that is removed too."""
    try:
        run("dpkg", "-i", deb)
        yield
    finally:
        # dpkg only warns when the test has removed the package itself.
        run("dpkg", "-r", PACKAGE)


@pytest.fixture
def xserver(installed):
    """An X server for the installed program. Once the test is over, no
    program started from the installed tree may still run."""
    server = harness.XServer()
    yield server
    harness.closed_with_strays(server, INSTALLED_PROGRAM)


@pytest.fixture
def start_by_name(xserver):
    """Starts the installed program by bare name, found through PATH as a
    desktop entry and XScreenSaver find it; stopped after the test."""
    programs = []

    def started(name, *args):
        assert shutil.which(name, path=SEARCH_PATH) == INSTALLED_LINK, name
        program = harness.Korimbo(xserver, *args, env={"PATH": SEARCH_PATH}, executable=name)
        programs.append(program)
        # /proc/<pid>/exe names the program itself, not the link: that is
        # where the program looks for its tune.
        assert os.readlink(f"/proc/{program.process.pid}/exe") == INSTALLED_PROGRAM
        return program

    yield started
    for program in programs:
        program.stop()


def music_lines(stderr):
    return [line for line in harness.lines(stderr) if line.startswith(MUSIC_PREFIX)]


def test_dpkg_installs_the_tree_it_lists(installed, source_dir):
    assert package_status() == "install ok installed", package_status()
    listed = {Path(line) for line in run("dpkg", "-L", PACKAGE).splitlines() if line.strip()}
    assert {path for path in listed if not path.is_dir() or path.is_symlink()} == INSTALLED_PATHS, sorted(listed)
    check_files(Path(PACKAGE_PREFIX), source_dir)


def test_the_desktop_entry_opens_the_options_dialog_and_cancel_closes_it(xserver, start_by_name):
    name, *args = desktop_entry(Path(PACKAGE_PREFIX, DESKTOP))["Exec"].split()
    dialog = start_by_name(name, *args)
    window = dialog.wait_for_window(DIALOG_TITLE)
    xserver.xdotool("mousemove", "--window", window, *CANCEL)
    xserver.xdotool("click", "1")
    assert dialog.ended() == 0, dialog.stderr()


def test_the_show_started_by_name_plays_the_tune_and_a_key_ends_it(xserver, start_by_name):
    xserver.xdotool("mousemove", 5, 5)
    show = start_by_name(Path(LINK).name, "/s")
    show.wait_for_own_window()
    # Only the show that starts the music takes the tune's per-user lock,
    # with a sound device or without.
    harness.wait_for("the show to take the tune's lock",
                     lambda: harness.music_lock_holders(show.runtime) == [show.process.pid])
    xserver.xdotool("key", "space")
    status = show.ended()
    stderr = show.stderr()
    assert status == 0, stderr
    # The tune is opened before the window shows, and a missing tune or
    # SoundFont costs only the music, so only these lines tell.
    assert set(music_lines(stderr)) <= HARMLESS_MUSIC_LINES, stderr


def test_dpkg_removes_all_it_installed(installed):
    run("dpkg", "-r", PACKAGE)
    assert package_status() in NOT_INSTALLED, package_status()
    assert not present_paths(), f"left after dpkg -r: {present_paths()}"
    # Folders that only the package made go with it; one that another package
    # also owns stays, and dpkg -S names that owner.
    for folder in PACKAGE_FOLDERS:
        owned = subprocess.run(["dpkg", "-S", str(folder)], capture_output=True, timeout=30).returncode == 0
        assert owned or not folder.exists(), f"{folder} left behind"
