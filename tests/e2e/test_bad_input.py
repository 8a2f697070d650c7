#!/usr/bin/python3
"""Bad input met by the real program: argument texts, settings files, the
tune and the SoundFont, the display and the environment. Each row ends in
what the program documents or in one clear line on stderr; never in a
crash, a hang, a sanitizer report or a lost setting."""

import os
import stat
import subprocess
import tempfile

import harness
import hostile
from hostile import Program

PREVIEW_HOST = os.environ.get("PREVIEW_HOST", "")
TITLE = "Korimbo Screensaver - Options"
REPORT_TITLE = "SCRNSAVE:Korimbo"
HOST_SIZE = (152, 112)
STORED_OFF = b"[Korimbo Screensaver\\Options]\nMusic=0\n"
WRITE_FAILED = "korimbo: run-time error 75: Path/File access error"
MUSIC = "korimbo: music:"
NO_SOUND_DEVICE = "korimbo: music: no sound device; the tune goes on in silence"
NO_DISPLAY = "korimbo: cannot start: no X display (DISPLAY is not set)"
# A tune cut off inside its first track: the header is whole, the notes are not.
TRUNCATED_TUNE_BYTES = 40


# What a row expects once the program is started. Each returns when the
# program has ended, and checks how.

def nothing(program):
    """Ends by itself at once with status 0, having shown nothing."""
    assert program.ended() == 0, program.stderr()
    assert hostile.lines(program.stderr()) == [], program.stderr()


def show(program, music=None):
    """The show comes up; a key ends it with status 0, and the program said
    nothing but about its music. `music`: False when the music stays off (not
    a word about it), or the one line it says of a fault; None: either."""
    program.wait_for_own_window()
    program.xserver.xdotool("key", "space")
    assert program.ended() == 0, program.stderr()
    said = hostile.lines(program.stderr())
    about_music = [line for line in said if line.startswith(MUSIC)]
    assert about_music == said, said
    if music is False:
        assert about_music == [], "the music was on"
    elif music:
        assert [line for line in about_music if line != NO_SOUND_DEVICE] == [music], said


def silent_show(program):
    show(program, music=False)


def dialog(program):
    """The settings dialog comes up; Return (OK) stores the option and ends
    with status 0."""
    program.xserver.xdotool("windowfocus", "--sync", program.wait_for_window(TITLE))
    program.xserver.xdotool("key", "Return")
    assert program.ended() == 0, program.stderr()
    assert hostile.lines(program.stderr()) == [], program.stderr()


def dialog_then_failed_write(program):
    """The dialog comes up; OK cannot store the option: the report, one line
    on stderr, status 1."""
    program.xserver.xdotool("windowfocus", "--sync", program.wait_for_window(TITLE))
    program.xserver.xdotool("key", "Return")
    report = program.wait_for_window(REPORT_TITLE)
    program.xserver.xdotool("windowfocus", "--sync", report)
    program.xserver.xdotool("key", "Return")
    assert program.ended() == 1, program.stderr()
    assert hostile.lines(program.stderr()) == [WRITE_FAILED], program.stderr()


def report(number):
    """The unhandled-failure report for runtime error `number`; status 1."""
    def check(program):
        box = program.wait_for_window(REPORT_TITLE)
        program.xserver.xdotool("windowfocus", "--sync", box)
        program.xserver.xdotool("key", "Return")
        assert program.ended() == 1, program.stderr()
        assert f"korimbo: run-time error {number}:" in program.stderr(), program.stderr()
    return check


def error(line, status):
    """Ends at once with `status` after exactly one line on stderr."""
    def check(program):
        assert program.ended() == status, program.stderr()
        assert hostile.lines(program.stderr()) == [line], program.stderr()
    return check


def preview(program):
    program.wait_for_own_window()
    assert program.alive()


def run_rows(xserver, rows):
    failures = []
    for name, start, expect in rows:
        program = start(xserver)
        try:
            expect(program)
            if program.process.poll() is not None:
                hostile.assert_no_sanitizer_report(program.stderr())
        except Exception as failure:  # noqa: BLE001 - every row is run and reported
            failures.append(f"{name}: {failure!r}")
        finally:
            program.stop()
    assert not failures, "\n".join(failures)


def started(*args, **kwargs):
    return lambda xserver: Program(xserver, *args, **kwargs)


def test_argument_texts(xserver):
    long_text = "x" * 100_000
    rows = [
        ("no argument opens the dialog", started(), dialog),
        ("one empty argument opens the dialog", started(""), dialog),
        ("a blank does nothing", started(" "), nothing),
        ("a blank before /s does nothing", started(" /s"), nothing),
        ("100 000 letters do nothing", started(long_text), nothing),
        ("/s and 100 000 letters start the show", started("/s" + long_text), show),
        ("a handle of 100 000 digits is refused", started("/p", "9" * 100_000), nothing),
        ("/c and an accent open the dialog", started("/c\u00e9"), dialog),
        ("a non-ASCII letter does nothing", started("/\u00e7"), nothing),
        ("bytes that are no UTF-8 do nothing", started(os.fsdecode(b"\xff\xfe")), nothing),
        ("/s and bytes that are no UTF-8 start the show", started(os.fsdecode(b"/s\xff")), show),
        ("Arabic-Indic digits are no handle", started("/p", "\u0661\u0662\u0663"), nothing),
        ("a negative handle is refused", started("/p", "-5"), nothing),
        ("handle zero is refused", started("/p", "0"), nothing),
        ("a handle past 32 bits is refused", started("/p", "4294967296"), nothing),
        ("a huge handle is refused", started("/p", "99999999999999999999"), nothing),
        ("a C-style hex handle is refused", started("/p", "0x1234"), nothing),
        ("&HFFFFFFFF names no window", started("/p", "&HFFFFFFFF"), nothing),
        ("--help does nothing", started("--help"), nothing),
        ("-platform is no option of ours", started("-platform", "nowhere"), nothing),
        ("-reverse is no option of ours", started("-reverse"), nothing),
        ("-display is no option of ours", started("-display", ":4242", "/s"), nothing),
        ("/x does nothing", started("/x"), nothing),
    ]
    run_rows(xserver, rows)


def test_handles_of_a_real_host(xserver):
    host = subprocess.Popen([PREVIEW_HOST, *map(str, HOST_SIZE)], env=xserver.env(), stdout=subprocess.PIPE, text=True)
    try:
        window = int(host.stdout.readline())
        rows = [
            ("a decimal handle embeds", started("/p", str(window)), preview),
            ("an &H handle embeds", started("/p", f"&H{window:X}"), preview),
            ("a handle with blanks around embeds", started("/p", f"  {window}  "), preview),
        ]
        run_rows(xserver, rows)
    finally:
        host.kill()
        host.wait(timeout=10)
        host.stdout.close()


def with_settings(data, *args, mode=0o644, folder_mode=0o755, as_nobody=False):
    """The program with a settings file holding `data` (bytes), or a folder
    in its place when `data` is None."""
    def start(xserver):
        program = Program(xserver, *args, as_nobody=as_nobody)
        config = os.path.join(program.home, "config")
        os.makedirs(config)
        path = os.path.join(config, "korimbo.ini")
        if data is None:
            os.makedirs(path)
        else:
            with open(path, "wb") as out:
                out.write(data)
            os.chmod(path, mode)
        if as_nobody:
            for item in (config, path):
                os.chown(item, hostile.NOBODY.pw_uid, hostile.NOBODY.pw_gid)
        os.chmod(config, folder_mode)
        program.kept = (path, data, mode)
        return program
    return start


def and_file_kept(expect):
    """`expect`, then the settings file (or folder) is as it was."""
    def check(program):
        expect(program)
        path, data, mode = program.kept
        if data is None:
            assert os.path.isdir(path), "the folder in the file's place is gone"
            return
        assert stat.S_IMODE(os.stat(path).st_mode) == mode, oct(os.stat(path).st_mode)
        with open(path, "rb") as stored:
            assert stored.read() == data, "the file changed"
    return check


def test_settings_files(xserver):
    huge = b"[Other]\n" + b"x" * (2 << 20)
    rows = [
        ("empty: the show with music", with_settings(b"", "/s"), show),
        ("binary: the show with music", with_settings(bytes(range(256)) * 16, "/s"), show),
        ("huge: the show with music", with_settings(huge, "/s"), show),
        ("huge: the dialog cannot store over it", with_settings(huge, "/c"), and_file_kept(dialog_then_failed_write)),
        ("a word: the report", with_settings(b"[Korimbo Screensaver\\Options]\nMusic=abc\n", "/s"), report(13)),
        ("a number past 16 bits: the report",
         with_settings(b"[Korimbo Screensaver\\Options]\nMusic=99999\n", "/s"), report(6)),
        ("7: the show without music", with_settings(b"[Korimbo Screensaver\\Options]\nMusic=7\n", "/s"),
         silent_show),
        ("unreadable: the show with music",
         with_settings(STORED_OFF, "/s", mode=0, as_nobody=True), and_file_kept(show)),
        ("unreadable: the dialog cannot store over it",
         with_settings(STORED_OFF, "/c", mode=0, as_nobody=True), and_file_kept(dialog_then_failed_write)),
        ("read-only folder: the show reads the stored value",
         with_settings(STORED_OFF, "/s", folder_mode=0o555, as_nobody=True),
         and_file_kept(silent_show)),
        ("a folder in its place: the show with music", with_settings(None, "/s"), and_file_kept(show)),
        ("a folder in its place: the dialog cannot store", with_settings(None, "/c"),
         and_file_kept(dialog_then_failed_write)),
    ]
    run_rows(xserver, rows)


def from_copy(tune, *args, prefix=()):
    """The program run from a folder of its own, beside `tune` (bytes) or no
    tune at all (None)."""
    def start(xserver):
        folder = hostile.private_copy(tune)
        program = Program(xserver, *args, prefix=prefix, executable=os.path.join(folder, "korimbo"))
        program.copy = folder
        program.folders.append(folder)
        return program
    return start


def test_tune_and_soundfont(xserver):
    whole = hostile.tune_bytes()
    rows = [
        ("no tune: the show, silent after one line", from_copy(None, "/s"),
         lambda p: show(p, music=f"korimbo: music: no MIDI tune at {p.copy}/Korimbo.mid")),
        ("a truncated tune: the show", from_copy(whole[:TRUNCATED_TUNE_BYTES], "/s"), show),
        ("no SoundFont: the show, silent after one line", from_copy(whole, "/s", prefix=hostile.without_soundfont()),
         lambda p: show(p, music=f"korimbo: music: no usable SoundFont at {hostile.SOUNDFONT}")),
    ]
    run_rows(xserver, rows)


def test_display_and_environment(xserver):
    rows = [
        ("no DISPLAY: the show", started("/s", unset=["DISPLAY"]), error(NO_DISPLAY, 2)),
        ("no DISPLAY: the dialog", started("/c", unset=["DISPLAY"]), error(NO_DISPLAY, 2)),
        ("no DISPLAY: the preview", started("/p", "1234", unset=["DISPLAY"]), error(NO_DISPLAY, 2)),
        ("a display nobody serves", started("/s", env={"DISPLAY": ":4242"}),
         error("korimbo: cannot start: could not connect to display :4242", 2)),
        ("no HOME or XDG_CONFIG_HOME, no home folder: the show",
         started("/s", unset=["HOME", "XDG_CONFIG_HOME"], as_nobody=True), show),
        ("no HOME or XDG_CONFIG_HOME, no home folder: the dialog cannot store",
         started("/c", unset=["HOME", "XDG_CONFIG_HOME"], as_nobody=True), dialog_then_failed_write),
        ("no HOME, XDG_CONFIG_HOME set: stored there", started("/c", unset=["HOME"]), stored_under("config")),
        ("no XDG_CONFIG_HOME: stored under HOME", started("/c", unset=["XDG_CONFIG_HOME"]),
         stored_under(".config")),
        ("a relative XDG_CONFIG_HOME is ignored for HOME's", relative_config_home, stored_under(".config")),
    ]
    run_rows(xserver, rows)


def relative_config_home(xserver):
    folder = tempfile.mkdtemp(prefix="korimbo-cwd-")
    program = Program(xserver, "/c", env={"XDG_CONFIG_HOME": "relative"}, cwd=folder)
    program.cwd = folder
    program.folders.append(folder)
    return program


def stored_under(folder):
    """The dialog's OK stores the option in <home>/<folder>/korimbo.ini and
    nowhere else."""
    def check(program):
        dialog(program)
        path = os.path.join(program.home, folder, "korimbo.ini")
        assert os.path.exists(path), f"nothing stored at {path}"
        with open(path, "rb") as stored:
            assert stored.read() == b"[Korimbo Screensaver\\Options]\nMusic=1\n"
        cwd = getattr(program, "cwd", None)
        assert cwd is None or os.listdir(cwd) == [], "stored in the working folder"
    return check


if __name__ == "__main__":
    if not PREVIEW_HOST or not os.access(PREVIEW_HOST, os.X_OK):
        raise SystemExit("PREVIEW_HOST must name the built host-window helper")
    harness.run(dict(globals()))
