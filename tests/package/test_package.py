#!/usr/bin/python3
"""The installed program: the tree that `cmake --install` lays out, the Debian
package that cpack makes of it, and, as root, that package installed with
dpkg, started the way a desktop and XScreenSaver start it, and removed again.

Usage: test_package.py layout|dpkg <build-dir> <source-dir> <version>

`layout` needs no privileges. `dpkg` changes the machine, so it runs only as
root and only when no korimbo is installed; otherwise it exits with
SKIPPED_STATUS, which ctest reports as skipped.
"""

import configparser
import functools
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import threading
import time
import traceback
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
import harness  # noqa: E402 - found through the path set just above

SKIPPED_STATUS = 77
PACKAGE = "korimbo"
PROGRAM = "libexec/xscreensaver/korimbo"
LINK = "bin/korimbo"
LINK_TARGET = "../libexec/xscreensaver/korimbo"
TUNE = "libexec/xscreensaver/Korimbo.mid"
SETTINGS = "share/xscreensaver/config/korimbo.xml"
DESKTOP = "share/applications/korimbo-settings.desktop"
ICON = "share/icons/hicolor/48x48/apps/korimbo.png"
# Everything installed under the prefix but directories, and its mode (None:
# a symbolic link, whose mode means nothing).
LAYOUT = {LINK: None, PROGRAM: 0o755, TUNE: 0o644, SETTINGS: 0o644, DESKTOP: 0o644, ICON: 0o644}
DIRECTORY_MODE = 0o755
PACKAGE_PREFIX = "/usr"

DIALOG_TITLE = "Korimbo Screensaver - Options"
# The dialog's Cancel button, in client pixels (its twips / 15).
CANCEL = (121 + 38, 348 + 13)
# Music lines that a working install may print: a machine without sound
# still plays the tune, in silence.
HARMLESS_MUSIC_LINES = {"korimbo: music: no sound device; the tune goes on in silence"}
MUSIC_SETTLE_TIMEOUT = 5.0

# Folders shared by the tests of a run, removed at its end.
CLEANUP = []

BUILD, SOURCE, VERSION = (Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]) if len(sys.argv) == 5 else (None,) * 3


def run(*command, **options):
    return subprocess.run([str(part) for part in command], check=True, capture_output=True, text=True,
                          timeout=120, **options).stdout


# --------------------------------------------------------------------------
# What every installed tree must hold, wherever it lies


def check_files(prefix):
    """The installed files under `prefix` (the link, the program, the tune,
    XScreenSaver's settings file, the desktop entry, the icon) are what the
    program and the desktop expect."""
    for path, mode in LAYOUT.items():
        if mode is not None:
            got = (prefix / path).stat().st_mode & 0o7777
            assert got == mode, f"{path}: mode {got:o}, expected {mode:o}"
    assert os.readlink(prefix / LINK) == LINK_TARGET, os.readlink(prefix / LINK)
    assert (prefix / LINK).resolve() == (prefix / PROGRAM).resolve(), "the link does not reach the program"
    assert (prefix / PROGRAM).read_bytes()[:4] == b"\x7fELF", "the program is no executable"
    assert (prefix / TUNE).read_bytes() == (SOURCE / "assets" / "Korimbo.mid").read_bytes(), \
        "the tune beside the program differs from assets/Korimbo.mid"
    check_xscreensaver_settings(prefix / SETTINGS)
    check_desktop_entry(prefix / DESKTOP)
    check_icon(prefix / ICON)


def check_xscreensaver_settings(path):
    root = ElementTree.parse(path).getroot()
    # XScreenSaver finds this file by the first word of the hack's command.
    assert root.tag == "screensaver" and root.get("name") == Path(PROGRAM).name == path.stem, root.attrib
    assert root.get("_label") == "Korimbo", root.attrib
    assert [command.get("arg") for command in root.iter("command")] == ["--root"]
    toggles = {toggle.get("_label"): toggle.attrib for toggle in root.iter("boolean")}
    music = toggles.get("Play music")
    assert music, toggles
    # Ticked by default: only unticking may change the command line.
    assert music.get("arg-unset") == "--no-music" and "arg-set" not in music, music
    description = root.find("_description")
    assert description is not None and description.text.strip(), "no description"


def check_desktop_entry(path):
    result = subprocess.run(["desktop-file-validate", str(path)], capture_output=True, text=True, timeout=30)
    assert result.returncode == 0 and not result.stdout.strip(), result.stdout + result.stderr
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path)
    entry = parser["Desktop Entry"]
    assert entry["Type"] == "Application", dict(entry)
    # Found through PATH, so the entry holds under any prefix.
    assert entry["Exec"].split() == [Path(LINK).name, "/c"], entry["Exec"]
    assert entry["Icon"] == Path(ICON).stem, entry["Icon"]
    assert {"Settings", "DesktopSettings"} <= set(entry["Categories"].split(";")), entry["Categories"]


def check_icon(path):
    icon = Image.open(path)
    assert icon.format == "PNG" and icon.size == (48, 48), (icon.format, icon.size)
    # The PNG is checked in beside the ICO that the program shows; this
    # catches one changed without the other (scripts/make_icon_png.py).
    original = Image.open(SOURCE / "assets" / "Korimbo.ico").convert("RGBA")
    assert icon.convert("RGBA").tobytes() == original.tobytes(), "packaging/korimbo.png differs from Korimbo.ico"


def files_under(root):
    """Every path under `root` that is not a directory, relative to it."""
    return {str(Path(folder, name).relative_to(root)) for folder, _, names in os.walk(root) for name in names}


@functools.cache
def build_deb():
    """The package that cpack makes of the build tree, made once a run."""
    folder = Path(tempfile.mkdtemp(prefix="korimbo-deb-"))
    CLEANUP.append(folder)
    run("cpack", "-G", "DEB", "-B", folder, cwd=BUILD)
    debs = list(folder.glob("*.deb"))
    architecture = run("dpkg", "--print-architecture").strip()
    assert [deb.name for deb in debs] == [f"{PACKAGE}_{VERSION}_{architecture}.deb"], debs
    return debs[0]


def alternatives(field):
    """A relation field as a list of sets of package names, one per comma."""
    return [{choice.split("(")[0].strip() for choice in group.split("|")}
            for group in field.split(",") if group.strip()]


# --------------------------------------------------------------------------
# layout: no privileges needed


def test_install_lays_out_the_tree_under_any_prefix(workdir):
    # (how, extra install arguments, DESTDIR or None, where the prefix lands)
    ways = (
        ("--prefix", ["--prefix", workdir / "prefix"], None, workdir / "prefix"),
        ("DESTDIR", ["--prefix", PACKAGE_PREFIX], workdir / "stage", workdir / "stage" / PACKAGE_PREFIX.lstrip("/")),
    )
    for how, arguments, destdir, prefix in ways:
        env = dict(os.environ)
        if destdir:
            env["DESTDIR"] = str(destdir)
        run("cmake", "--install", BUILD, *arguments, env=env)
        assert files_under(prefix) == set(LAYOUT), f"{how}: {sorted(files_under(prefix))}"
        check_files(prefix)


def test_the_package_holds_the_same_tree_owned_by_root(workdir):
    deb = build_deb()
    with tempfile.TemporaryFile() as archive:
        subprocess.run(["dpkg-deb", "--fsys-tarfile", str(deb)], stdout=archive, check=True, timeout=60)
        archive.seek(0)
        with tarfile.open(fileobj=archive) as members:
            entries = members.getmembers()
    prefix = "./" + PACKAGE_PREFIX.lstrip("/") + "/"
    for entry in entries:
        assert (entry.uid, entry.gid, entry.uname, entry.gname) == (0, 0, "root", "root"), \
            (entry.name, entry.uid, entry.gid, entry.uname, entry.gname)
        assert entry.name == prefix.rstrip("/") or entry.name.startswith(prefix), entry.name
        if entry.isdir():
            assert entry.mode == DIRECTORY_MODE, f"{entry.name}: {entry.mode:o}"
    files = {entry.name[len(prefix):]: entry for entry in entries if not entry.isdir()}
    assert set(files) == set(LAYOUT), sorted(files)
    for path, mode in LAYOUT.items():
        if mode is None:
            assert files[path].issym() and files[path].linkname == LINK_TARGET, (path, files[path].linkname)
        else:
            assert files[path].isreg() and files[path].mode == mode, f"{path}: {files[path].mode:o}"
    unpacked = workdir / "unpacked"
    run("dpkg-deb", "-x", deb, unpacked)
    check_files(unpacked / PACKAGE_PREFIX.lstrip("/"))


def test_the_package_names_what_the_program_needs_at_run_time(workdir):
    deb = build_deb()
    fields = {}
    for line in run("dpkg-deb", "-f", deb).splitlines():
        if line and not line[0].isspace():
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    architecture = run("dpkg", "--print-architecture").strip()
    for name, expected in (("Package", PACKAGE), ("Version", VERSION), ("Architecture", architecture),
                           ("Section", "x11")):
        assert fields.get(name) == expected, (name, fields.get(name))
    assert "<" in fields.get("Maintainer", "") and fields.get("Description"), fields
    depends = alternatives(fields["Depends"])
    # Opened by name at run time, so dpkg-shlibdeps cannot find them: each
    # SoundFont package sets up /usr/share/sounds/sf2/default-GM.sf2.
    for needed in ({"timgm6mb-soundfont", "fluid-soundfont-gm"}, {"fonts-liberation2"}):
        assert needed in depends, (needed, fields["Depends"])
    # Found by dpkg-shlibdeps; libqt6gui6 also carries the xcb platform plugin
    # and the picture decoders.
    for library in ("libqt6gui6", "libqt6widgets6", "libfluidsynth3", "libxcb1"):
        assert {library} in depends, (library, fields["Depends"])
    assert {"xdg-utils"} in alternatives(fields.get("Recommends", "")), fields.get("Recommends")
    assert {"xscreensaver"} in alternatives(fields.get("Suggests", "")), fields.get("Suggests")


# --------------------------------------------------------------------------
# dpkg: root only, the real system


def installed_paths():
    return [Path(PACKAGE_PREFIX, path) for path in LAYOUT]


def package_status():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE], capture_output=True, text=True, timeout=30)
    return result.stdout.strip() if result.returncode == 0 else ""


def why_not_dpkg():
    """The reason the dpkg test cannot run here, or None."""
    if os.geteuid() != 0:
        return "needs root"
    if not shutil.which("dpkg"):
        return "no dpkg"
    status = package_status()
    if status and not status.endswith("not-installed"):
        return f"package {PACKAGE} is already on this machine ({status})"
    # A hand-made install in the same place would be overwritten and then
    # removed with the package.
    present = [str(path) for path in installed_paths() if os.path.lexists(path)]
    if present:
        return f"files that the package would own are already there: {present}"
    return None


class StderrLines:
    """Collects a program's stderr while it runs, so the test can wait for a
    line without blocking on the pipe."""

    def __init__(self, program):
        self.lines = []
        self.reader = threading.Thread(target=self.read, args=(program.process.stderr,), daemon=True)
        self.reader.start()

    def read(self, stream):
        for line in stream:
            self.lines.append(line.rstrip("\n"))

    def music(self):
        return [line for line in self.lines if line.startswith("korimbo: music:")]


def start_from_path(xserver, program, *args):
    """The installed program started by bare name, as a desktop entry and
    XScreenSaver start it."""
    search = f"{PACKAGE_PREFIX}/bin:/bin"
    assert shutil.which(program, path=search) == str(Path(PACKAGE_PREFIX, LINK)), program
    # The harness starts whatever its KORIMBO names, here the bare name.
    harness.KORIMBO = program
    started = harness.Korimbo(xserver, *args, extra_env={"PATH": search})
    # /proc/self/exe names the program itself, not the link: that is where
    # the program looks for its tune.
    assert os.readlink(f"/proc/{started.process.pid}/exe") == str(Path(PACKAGE_PREFIX, PROGRAM))
    return started


def open_and_cancel_the_dialog(xserver):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(Path(PACKAGE_PREFIX, DESKTOP))
    program, *args = entry["Desktop Entry"]["Exec"].split()
    dialog = start_from_path(xserver, program, *args)
    try:
        window = dialog.wait_for_window(DIALOG_TITLE)
        xserver.xdotool("mousemove", "--window", window, *CANCEL)
        xserver.xdotool("click", "1")
        status = dialog.wait(timeout=15)
        assert status == 0, f"the dialog ended with {status}: {dialog.process.stderr.read()}"
    finally:
        dialog.stop()


def show_and_hear_the_tune(xserver):
    xserver.xdotool("mousemove", 5, 5)
    show = start_from_path(xserver, Path(LINK).name, "/s")
    try:
        stderr = StderrLines(show)
        show.wait_for_own_window()
        # The tune is looked up as the show starts. With no sound device a
        # line says so at once; with one, silence means all went well.
        harness.wait_until(lambda: stderr.music(), timeout=MUSIC_SETTLE_TIMEOUT)
        xserver.xdotool("key", "space")
        status = show.wait(timeout=15)
        stderr.reader.join(timeout=10)
        assert status == 0, f"the show ended with {status}: {stderr.lines}"
        # A missing tune or SoundFont costs only the music, so only stderr tells.
        assert set(stderr.music()) <= HARMLESS_MUSIC_LINES, stderr.lines
    finally:
        show.stop()


def test_dpkg_installs_starts_and_removes_the_package(workdir):
    deb = build_deb()
    try:
        run("dpkg", "-i", deb)
        assert package_status() == "install ok installed", package_status()
        listed = {Path(line) for line in run("dpkg", "-L", PACKAGE).splitlines() if line.strip()}
        assert {path for path in listed if not path.is_dir() or path.is_symlink()} == set(installed_paths()), listed
        check_files(Path(PACKAGE_PREFIX))
        xserver = harness.XServer()
        try:
            open_and_cancel_the_dialog(xserver)
            show_and_hear_the_tune(xserver)
        finally:
            xserver.close()
    finally:
        subprocess.run(["dpkg", "-r", PACKAGE], capture_output=True, timeout=120)
    assert package_status() in ("", "unknown ok not-installed"), package_status()
    left = [str(path) for path in installed_paths() if os.path.lexists(path)]
    assert not left, f"left after dpkg -r: {left}"
    # Folders that only the package made go with it; one that another package
    # also owns stays, and dpkg -S names that owner.
    for folder in (Path(PACKAGE_PREFIX, PROGRAM).parent, Path(PACKAGE_PREFIX, SETTINGS).parent.parent):
        owned = subprocess.run(["dpkg", "-S", str(folder)], capture_output=True, timeout=30).returncode == 0
        assert owned or not folder.exists(), f"{folder} left behind"


# --------------------------------------------------------------------------


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("layout", "dpkg"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    if sys.argv[1] == "dpkg":
        reason = why_not_dpkg()
        if reason:
            print(f"skipped: {reason}")
            sys.exit(SKIPPED_STATUS)
        tests = [test_dpkg_installs_starts_and_removes_the_package]
    else:
        tests = [test_install_lays_out_the_tree_under_any_prefix, test_the_package_holds_the_same_tree_owned_by_root,
                 test_the_package_names_what_the_program_needs_at_run_time]
    passed = failed = 0
    for test in tests:
        workdir = Path(tempfile.mkdtemp(prefix="korimbo-package-"))
        started = time.monotonic()
        try:
            test(workdir)
            passed += 1
            print(f"PASS {test.__name__} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception:  # noqa: BLE001 - every failure is reported and counted
            failed += 1
            print(f"FAIL {test.__name__}", flush=True)
            traceback.print_exc()
        finally:
            shutil.rmtree(workdir, ignore_errors=True)
    for folder in CLEANUP:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
