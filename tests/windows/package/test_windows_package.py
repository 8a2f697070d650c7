"""The Windows packages that cpack makes of the cross-built tree: the zip,
read here, and the installer, run silently under Wine in the prefix of
scripts/windows-tests.sh (WINEPREFIX), installed and uninstalled again, also
while a show runs from the Windows folder and across a restart of Windows.
The build tree, its source tree and version come from KORIMBO_BUILD_DIR,
KORIMBO_SOURCE_DIR and KORIMBO_VERSION."""

import os
import re
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path, PureWindowsPath

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "linux", "e2e"))
from harness import wait_for  # noqa: E402 - the tests' own bounded wait, found through the path above

PROGRAM = "Korimbo.scr"
TUNE = "Korimbo.mid"
NOTE = "Install.txt"
# Where the installer puts the screen saver, and its uninstaller, in Wine's
# names for them.
WINDOWS_FOLDER = PureWindowsPath(r"C:\windows")
UNINSTALLER = PureWindowsPath(r"C:\Program Files\Korimbo\Uninstall.exe")
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korimbo"
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
SAVER_VALUE = "SCRNSAVE.EXE"
ACTIVE_VALUE = "ScreenSaveActive"
SAVER_SWITCH = "/SCREENSAVER"
# Where Windows lists the files to delete or rename at its next start: pairs
# of the file, as \??\<path>, and what it becomes, empty for a deletion.
SESSION_MANAGER_KEY = r"HKLM\SYSTEM\CurrentControlSet\Control\Session Manager"
PENDING_VALUE = "PendingFileRenameOperations"
NT_PATH_PREFIX = "\\??\\"
# How `reg query` shows the end of each string of a list.
LIST_SEPARATOR = "\\0"
# An installer's exit status when it stopped on its own.
ABORTED = 2
# Bytes after the end of a program, which Windows does not load: they tell an
# older screen saver from the packaged one.
OLDER_BUILD_MARK = b"an older build"
# PE headers: the offset of the "PE\0\0" signature, and the machine that
# follows it.
PE_OFFSET_AT = 0x3C
AMD64 = 0x8664
# cpack, makensis and each start of Wine; a loaded machine needs a while.
COMMAND_TIMEOUT = 120
# The uninstaller starts a copy of itself and returns at once; the copy
# removes the files.
WAIT_TIMEOUT = 30
# Stands in the table for a screen saver of someone else's, a file that
# exists, so that the uninstaller can resolve it and see that it differs.
OTHER_SAVER = "another saver"
# Korimbo.scr in another spelling than the installer writes.
OUR_SAVER_SPELT_OTHERWISE = r"C:\WINDOWS\system32\..\korimbo.SCR"

# Each case: whether the silent install is asked to make Korimbo the screen
# saver; the saver named before the install; the one named when the
# uninstaller starts (None: as the install left it); the one named after the
# uninstall (None: no value).
SCREEN_SAVER_CASES = [
    pytest.param(True, None, None, None, id="asked: set, then cleared by the uninstall"),
    pytest.param(True, OTHER_SAVER, OUR_SAVER_SPELT_OTHERWISE, None, id="asked: cleared in any spelling"),
    pytest.param(True, None, OTHER_SAVER, OTHER_SAVER, id="asked, another saver picked since: kept"),
    pytest.param(False, OTHER_SAVER, None, OTHER_SAVER, id="not asked: another saver kept throughout"),
]


def required(name):
    value = os.environ.get(name)
    if not value:
        pytest.exit(f"{name} must be set (KORIMBO_BUILD_DIR, KORIMBO_SOURCE_DIR, KORIMBO_VERSION, WINEPREFIX)",
                    returncode=2)
    return value


def run(*command, check=True, **options):
    """A command's result, its stderr read as text; with `check`, it must
    succeed, or its stderr shows. The stderr goes through a file: Wine's
    helpers keep a pipe open for a second after the program ends."""
    words = [str(part) for part in command]
    with tempfile.TemporaryFile() as errors:
        result = subprocess.run(words, stdout=subprocess.PIPE, stderr=errors, text=True, timeout=COMMAND_TIMEOUT,
                                **options)
        errors.seek(0)
        result.stderr = errors.read().decode(errors="replace")
    assert not check or result.returncode == 0, f"{' '.join(words)} ended with {result.returncode}: {result.stderr}"
    return result


@pytest.fixture(scope="module")
def source_dir():
    return Path(required("KORIMBO_SOURCE_DIR"))


@pytest.fixture(scope="module")
def packages(tmp_path_factory):
    """The zip and the installer that cpack makes of the build tree, by
    suffix."""
    build, version = Path(required("KORIMBO_BUILD_DIR")), required("KORIMBO_VERSION")
    folder = tmp_path_factory.mktemp("packages")
    run("cpack", "-B", folder, cwd=build)
    made = sorted(path.name for path in folder.iterdir() if path.is_file())
    expected = sorted(f"Korimbo-{version}-win64.{suffix}" for suffix in ("exe", "zip"))
    assert made == expected, f"cpack made {made}, not {expected}"
    return {path.suffix: path for path in folder.iterdir() if path.is_file()}


@pytest.fixture(scope="module")
def zip_members(packages):
    """The zip's files by name, as bytes."""
    with zipfile.ZipFile(packages[".zip"]) as archive:
        return {info.filename: archive.read(info) for info in archive.infolist() if not info.is_dir()}


def pe_machine(program):
    signature_at = int.from_bytes(program[PE_OFFSET_AT:PE_OFFSET_AT + 4], "little")
    assert program[:2] == b"MZ" and program[signature_at:signature_at + 4] == b"PE\0\0", "no Windows program"
    return int.from_bytes(program[signature_at + 4:signature_at + 6], "little")


def test_the_zip_holds_the_screen_saver_its_tune_and_the_note_side_by_side(zip_members):
    assert set(zip_members) == {PROGRAM, TUNE, NOTE}, sorted(zip_members)


def test_the_zip_holds_the_64_bit_program_and_the_tune_of_the_sources(zip_members, source_dir):
    assert pe_machine(zip_members[PROGRAM]) == AMD64
    assert zip_members[TUNE] == (source_dir / "assets" / TUNE).read_bytes()


def test_the_note_has_crlf_line_ends_and_names_both_files(zip_members):
    note = zip_members[NOTE]
    assert note.endswith(b"\r\n") and note.count(b"\n") == note.count(b"\r\n") == note.count(b"\r"), \
        "a line end that is no CRLF"
    text = note.decode("ascii")
    assert PROGRAM in text and TUNE in text, text


# Under Wine: the installer run silently, then the uninstaller.

def wine(*arguments, check=True):
    # Never Wine's default prefix in the home folder.
    required("WINEPREFIX")
    return run("wine", *arguments, check=check)


def unix_path(windows_path):
    """Where a path on Wine's drive C: lies in the prefix."""
    assert windows_path.drive.upper() == "C:", windows_path
    return Path(required("WINEPREFIX"), "drive_c", *windows_path.parts[1:])


def registry_lines(key):
    """What `reg query` shows of a registry key that exists: a line for each
    value, indented, and one for each subkey, its full name."""
    return wine("reg", "query", key).stdout.splitlines()


def registry_values(key):
    """A registry key's values by name, as their data in text."""
    values = {}
    for line in registry_lines(key):
        if line.startswith("    "):
            name, _, *data = line.strip().split("    ")
            values[name] = data[0] if data else ""
    return values


def uninstall_entry():
    """The values of the entry in Add/Remove Programs, or None without it."""
    parent, name = UNINSTALL_KEY.rsplit("\\", 1)
    listed = any(line.casefold().endswith("\\" + name.casefold()) for line in registry_lines(parent))
    return registry_values(UNINSTALL_KEY) if listed else None


def set_desktop_value(name, data):
    """Sets a value of the desktop's settings, or removes it for None."""
    if data is None:
        # Ends with 1 when there was no such value: the outcome is the same.
        wine("reg", "delete", DESKTOP_KEY, "/v", name, "/f", check=False)
    else:
        wine("reg", "add", DESKTOP_KEY, "/v", name, "/t", "REG_SZ", "/d", data, "/f")


def installed_paths():
    """What the installer leaves on disk, by Unix path."""
    return [unix_path(WINDOWS_FOLDER / PROGRAM), unix_path(WINDOWS_FOLDER / TUNE), unix_path(UNINSTALLER).parent]


@pytest.fixture(scope="module")
def desktop_settings():
    """The screen saver settings, put back as they were once the tests here
    are done."""
    before = registry_values(DESKTOP_KEY)
    yield
    for name in (SAVER_VALUE, ACTIVE_VALUE):
        set_desktop_value(name, before.get(name))


@pytest.fixture
def clean_prefix(desktop_settings):
    """No Korimbo in the prefix before the test, nor after it, whatever an
    unfinished uninstall left."""
    assert not any(path.exists() for path in installed_paths()), "Korimbo is already installed in the prefix"
    yield
    for path in installed_paths():
        if path.is_dir():
            for child in path.iterdir():
                child.unlink()
            path.rmdir()
        elif path.exists():
            path.unlink()
    # Ends with 1 when the uninstaller took the entry away.
    wine("reg", "delete", UNINSTALL_KEY, "/f", check=False)
    # Nothing that the test left for the next start of Windows outlives it;
    # ends with 1 when there is no such list.
    wine("reg", "delete", SESSION_MANAGER_KEY, "/v", PENDING_VALUE, "/f", check=False)


@pytest.mark.parametrize("asked, saver_before, saver_at_uninstall, saver_after", SCREEN_SAVER_CASES)
def test_silent_install_and_uninstall(packages, zip_members, clean_prefix, tmp_path, asked, saver_before,
                                      saver_at_uninstall, saver_after):
    other = tmp_path / "Other.scr"
    other.write_bytes(b"")
    # Wine's drive Z: is the Unix root.
    names = {OTHER_SAVER: "Z:" + str(other).replace("/", "\\")}
    set_desktop_value(SAVER_VALUE, names.get(saver_before, saver_before))
    set_desktop_value(ACTIVE_VALUE, "0")

    wine(packages[".exe"], "/S", *([SAVER_SWITCH] if asked else []))

    for name in (PROGRAM, TUNE):
        path = unix_path(WINDOWS_FOLDER / name)
        assert path.is_file() and path.read_bytes() == zip_members[name], f"{path}: not the packaged file"
    entry = uninstall_entry()
    assert entry is not None, "no entry in Add/Remove Programs"
    assert entry.get("DisplayName") == "Korimbo Screensaver" and entry.get("DisplayVersion") == \
        required("KORIMBO_VERSION"), entry
    desktop = registry_values(DESKTOP_KEY)
    if asked:
        # The short path; Wine's is the long one, which fits 8.3 already, in
        # whichever case Wine gives it.
        assert (desktop.get(SAVER_VALUE) or "").casefold() == str(WINDOWS_FOLDER / PROGRAM).casefold(), \
            desktop.get(SAVER_VALUE)
        assert desktop.get(ACTIVE_VALUE) == "1", desktop.get(ACTIVE_VALUE)
    else:
        assert desktop.get(SAVER_VALUE) == names[saver_before], desktop.get(SAVER_VALUE)
        assert desktop.get(ACTIVE_VALUE) == "0", desktop.get(ACTIVE_VALUE)

    if saver_at_uninstall is not None:
        set_desktop_value(SAVER_VALUE, names.get(saver_at_uninstall, saver_at_uninstall))
    # The uninstall as Add/Remove Programs starts it without a window.
    command = re.fullmatch(r'"([^"]+)" (.+)', entry.get("QuietUninstallString", ""))
    assert command and PureWindowsPath(command[1]) == UNINSTALLER, entry.get("QuietUninstallString")
    assert unix_path(UNINSTALLER).is_file(), "no uninstaller where the entry points"
    wine(command[1], *command[2].split())

    # The uninstaller removes its own folder last.
    wait_for("the uninstaller removing the files and its folder",
             lambda: not any(path.exists() for path in installed_paths()), timeout=WAIT_TIMEOUT)
    assert uninstall_entry() is None, "the entry in Add/Remove Programs is still there"
    saver = registry_values(DESKTOP_KEY).get(SAVER_VALUE)
    if saver_after is None:
        assert saver is None, f"{SAVER_VALUE} still names {saver}"
    else:
        assert saver == names[saver_after], saver


# A show running from the Windows folder: Windows lets no one write or delete
# the files that it holds.

def pending_operations():
    """What Windows is to do at its next start, as (file, what it becomes)
    pairs of Windows paths; what it becomes is empty for a deletion."""
    listed = registry_values(SESSION_MANAGER_KEY).get(PENDING_VALUE)
    strings = listed.split(LIST_SEPARATOR) if listed else []
    return list(zip(strings[0::2], strings[1::2]))


def pending_for_installed_files():
    """The pending operations on the files that the installer puts into the
    Windows folder."""
    ours = {(NT_PATH_PREFIX + str(WINDOWS_FOLDER / name)).casefold() for name in (PROGRAM, TUNE)}
    return [pair for pair in pending_operations() if pair[0].casefold() in ours]


class Shows:
    """Shows of the installed Korimbo.scr, as the screen saver settings start
    it, each ended by the test or at its end."""

    def __init__(self):
        self.running = []

    def start(self):
        """A show once it holds both its program and its tune."""
        program, tune = (unix_path(WINDOWS_FOLDER / name) for name in (PROGRAM, TUNE))
        show = subprocess.Popen(["wine", str(WINDOWS_FOLDER / PROGRAM), "/s"], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.running.append(show)

        def holds_both():
            assert show.poll() is None, f"the show ended with {show.returncode}"
            try:
                mapped = Path(f"/proc/{show.pid}/maps").read_text()
                opened = [os.readlink(link) for link in Path(f"/proc/{show.pid}/fd").iterdir()]
            except OSError:
                return False
            return str(program) in mapped and str(tune) in opened
        wait_for("the show holding its program and its tune", holds_both, timeout=WAIT_TIMEOUT)
        return show

    def end(self, show):
        show.kill()
        show.wait(timeout=COMMAND_TIMEOUT)
        self.running.remove(show)


@pytest.fixture
def shows():
    started = Shows()
    yield started
    for show in list(started.running):
        started.end(show)


def test_an_install_during_a_show_stops_with_an_error_and_succeeds_once_the_show_ends(packages, zip_members,
                                                                                      clean_prefix, shows):
    wine(packages[".exe"], "/S")
    program = unix_path(WINDOWS_FOLDER / PROGRAM)
    older = zip_members[PROGRAM] + OLDER_BUILD_MARK
    program.write_bytes(older)
    show = shows.start()

    result = wine(packages[".exe"], "/S", check=False)
    assert result.returncode == ABORTED, f"the installer ended with {result.returncode}"
    assert program.read_bytes() == older, "the running screen saver changed under the show"

    shows.end(show)
    wine(packages[".exe"], "/S")
    for name in (PROGRAM, TUNE):
        assert unix_path(WINDOWS_FOLDER / name).read_bytes() == zip_members[name], f"{name}: not the packaged file"


def test_a_reinstall_after_an_uninstall_during_a_show_outlives_the_next_start_of_windows(packages, zip_members,
                                                                                        clean_prefix, shows):
    wine(packages[".exe"], "/S", SAVER_SWITCH)
    show = shows.start()
    wine(UNINSTALLER, "/S")
    # The uninstaller's copy removes its own folder last.
    wait_for("the uninstaller removing its folder", lambda: not unix_path(UNINSTALLER).parent.exists(),
             timeout=WAIT_TIMEOUT)
    assert uninstall_entry() is None, "the entry in Add/Remove Programs is still there"
    left = {PureWindowsPath(path.removeprefix(NT_PATH_PREFIX)).name for path, _ in pending_for_installed_files()}
    assert left == {PROGRAM, TUNE}, f"the uninstall during the show left {left} to go at the next start"
    shows.end(show)

    wine(packages[".exe"], "/S", SAVER_SWITCH)
    assert pending_for_installed_files() == [], "what the install put in place still goes at the next start"

    wine("wineboot", "--restart")
    for name in (PROGRAM, TUNE):
        path = unix_path(WINDOWS_FOLDER / name)
        assert path.is_file() and path.read_bytes() == zip_members[name], f"{path}: not the packaged file"
    entry = uninstall_entry()
    assert entry is not None, "no entry in Add/Remove Programs"
    assert unix_path(UNINSTALLER).is_file(), "no uninstaller where the entry points"
    saver = registry_values(DESKTOP_KEY).get(SAVER_VALUE) or ""
    assert saver.casefold() == str(WINDOWS_FOLDER / PROGRAM).casefold(), saver
