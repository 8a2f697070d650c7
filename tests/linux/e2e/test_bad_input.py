"""Bad input met by the real program: argument texts, settings files, the
tune and the SoundFont, the display and the environment. Each row ends in
what the program documents or in one clear line on stderr; never in a
crash, a hang, a sanitizer report or a lost setting."""

import os
import stat

import pytest

import hostile
from harness import NOBODY, lines

TITLE = "Korimbo Screensaver - Options"
REPORT_TITLE = "SCRNSAVE:Korimbo"
HOST_SIZE = (152, 112)
STORED_OFF = b"[Korimbo Screensaver\\Options]\nMusic=0\n"
STORED_ON = b"[Korimbo Screensaver\\Options]\nMusic=1\n"
SETTINGS_MODE = 0o644
WRITE_FAILED = "korimbo: run-time error 75: Path/File access error"
MUSIC = "korimbo: music:"
NO_SOUND_DEVICE = "korimbo: music: no sound device; the tune goes on in silence"
NO_DISPLAY = "korimbo: cannot start: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
NO_X_DISPLAY = "korimbo: cannot start: no X display (DISPLAY is not set) for "
NO_X_DISPLAY_PREVIEW = NO_X_DISPLAY + "the preview (/p), which draws in an X11 window"
NO_X_DISPLAY_ROOT = NO_X_DISPLAY + "--root, which draws on the X11 screen"
NO_X_DISPLAY_WINDOW_ID = NO_X_DISPLAY + "--window-id, which names an X11 window"
NO_WINDOW_ID = 'korimbo: --window-id needs a window id, decimal or 0x hexadecimal (got "")'
USAGE = "usage: korimbo [/c | /s | /p <window> | --root | --window-id <window>] [--no-music]"
OPTIONS = ("/c", "/s", "/p <window>", "--root", "--window-id <window>", "--no-music", "--help")
CANNOT_PAINT = ("korimbo: cannot start: the display's 8-bit colour cannot be painted "
                "(15, 16, 24, 30 or 32-bit is needed)")
# A tune cut off inside its first track: the header is whole, the notes are not.
TRUNCATED_TUNE_BYTES = 40
LONG_TEXT = "x" * 100_000
# A folder name in Latin-1, which is no UTF-8: "café" as its bytes.
LATIN1_FOLDER = os.fsdecode(b"caf\xe9")
# Far larger than any settings file of ours.
HUGE_SETTINGS = b"[Other]\n" + b"x" * (2 << 20)


@pytest.fixture
def scratch():
    """A folder of the test's own that the program may enter as another user."""
    with hostile.folder_for_anyone() as folder:
        yield folder


@pytest.fixture
def host_window(host):
    """The id of a window of our host helper, as a screen-saver host passes it."""
    return host(HOST_SIZE).window


def row(name, launch, expect):
    """A case: `launch(start, scratch)` starts the program; `expect(program)`
    returns once it has ended, or shown what it should, and checks how."""
    return pytest.param(launch, expect, id=name)


def run_row(start, scratch, launch, expect):
    program = launch(start, scratch)
    expect(program)
    if not program.alive():
        hostile.assert_no_sanitizer_report(program.stderr())


# What a row expects once the program is started.

def nothing(program):
    """Ends by itself at once with status 0, having shown nothing."""
    assert program.ended() == 0, program.stderr()
    assert lines(program.stderr()) == [], program.stderr()


def show(program, music=None):
    """The show comes up; a key ends it with status 0, and the program said
    nothing but about its music. `music`: False when the music stays off (not
    a word about it), or the one line it says of a fault; None: either."""
    program.wait_for_own_window()
    program.xserver.xdotool("key", "space")
    assert program.ended() == 0, program.stderr()
    said = lines(program.stderr())
    about_music = [line for line in said if line.startswith(MUSIC)]
    assert about_music == said, said
    if music is False:
        assert about_music == [], "the music was on"
    elif music:
        assert [line for line in about_music if line != NO_SOUND_DEVICE] == [music], said


def silent_show(program):
    show(program, music=False)


def press_return_in(program, title):
    program.xserver.press(program.wait_for_window(title), "Return")


def dialog(program):
    """The settings dialog comes up; Return (OK) stores the option and ends
    with status 0."""
    press_return_in(program, TITLE)
    assert program.ended() == 0, program.stderr()
    assert lines(program.stderr()) == [], program.stderr()


def dialog_then_failed_write(program):
    """The dialog comes up; OK cannot store the option: the report, one line
    on stderr, status 1."""
    press_return_in(program, TITLE)
    press_return_in(program, REPORT_TITLE)
    assert program.ended() == 1, program.stderr()
    assert lines(program.stderr()) == [WRITE_FAILED], program.stderr()


def report(number):
    """The unhandled-failure report for runtime error `number`; status 1."""
    def check(program):
        press_return_in(program, REPORT_TITLE)
        assert program.ended() == 1, program.stderr()
        assert f"korimbo: run-time error {number}:" in program.stderr(), program.stderr()
    return check


def usage(program):
    """Ends at once with status 0 after the usage on stdout, naming every
    option, and nothing on stderr."""
    assert program.ended() == 0, program.stderr()
    said = program.stdout()
    assert said.splitlines()[0] == USAGE, said
    assert all(option in said for option in OPTIONS), said
    assert lines(program.stderr()) == [], program.stderr()


def unknown(option):
    """Ends at once with status 2 after one line that names `option`."""
    return error(f'korimbo: unknown option "{option}" (known: --root, --window-id <id>, --no-music, --help)', 2)


def error(line, status):
    """Ends at once with `status` after exactly one line on stderr."""
    def check(program):
        assert program.ended() == status, program.stderr()
        assert lines(program.stderr()) == [line], program.stderr()
    return check


def started(*args, **kwargs):
    return lambda start, scratch: start(*args, **kwargs)


@pytest.mark.parametrize("launch, expect", [
    row("no argument opens the dialog", started(), dialog),
    row("one empty argument opens the dialog", started(""), dialog),
    row("a blank does nothing", started(" "), nothing),
    row("a blank before /s does nothing", started(" /s"), nothing),
    row("100 000 letters do nothing", started(LONG_TEXT), nothing),
    row("/s and 100 000 letters start the show", started("/s" + LONG_TEXT), show),
    row("a handle of 100 000 digits is refused", started("/p", "9" * 100_000), nothing),
    row("/c and an accent open the dialog", started("/c\u00e9"), dialog),
    row("a non-ASCII letter does nothing", started("/\u00e7"), nothing),
    row("bytes that are no UTF-8 do nothing", started(os.fsdecode(b"\xff\xfe")), nothing),
    row("/s and bytes that are no UTF-8 start the show", started(os.fsdecode(b"/s\xff")), show),
    row("Arabic-Indic digits are no handle", started("/p", "\u0661\u0662\u0663"), nothing),
    row("a negative handle is refused", started("/p", "-5"), nothing),
    row("handle zero is refused", started("/p", "0"), nothing),
    row("a handle past 32 bits is refused", started("/p", "4294967296"), nothing),
    row("a huge handle is refused", started("/p", "99999999999999999999"), nothing),
    row("a C-style hex handle is refused", started("/p", "0x1234"), nothing),
    row("&HFFFFFFFF names no window", started("/p", "&HFFFFFFFF"), nothing),
    row("--help prints the usage", started("--help", read_stdout=True), usage),
    row("-help prints the usage", started("-help", read_stdout=True), usage),
    row("--help after an option prints the usage", started("--root", "--help", read_stdout=True), usage),
    row("a misspelt option is refused", started("--rot"), unknown("--rot")),
    row("an option in capitals is refused", started("--ROOT"), unknown("--ROOT")),
    row("--WINDOW-ID is refused", started("--WINDOW-ID", "1234"), unknown("--WINDOW-ID")),
    row("an unknown option before --window-id is refused", started("--NO-MUSIC", "--window-id", "1234"),
        unknown("--NO-MUSIC")),
    row("an unknown option after --window-id is refused", started("--window-id", "1234", "--NO-MUSIC"),
        unknown("--NO-MUSIC")),
    row("-- alone is refused", started("--"), unknown("--")),
    row("-platform is no option of ours, and refused", started("-platform", "nowhere"), unknown("-platform")),
    row("-reverse is no option of ours, and refused", started("-reverse"), unknown("-reverse")),
    row("-display is no option of ours, and refused", started("-display", ":4242", "/s"), unknown("-display")),
    row("one dash and a letter does nothing", started("-s"), nothing),
    row("/x does nothing", started("/x"), nothing),
])
def test_argument_texts(scratch, start, launch, expect):
    run_row(start, scratch, launch, expect)


@pytest.mark.parametrize("handle", [
    pytest.param(str, id="a decimal handle embeds"),
    pytest.param(lambda window: f"&H{window:X}", id="an &H handle embeds"),
    pytest.param(lambda window: f"  {window}  ", id="a handle with blanks around embeds"),
])
def test_handles_of_a_real_host(host_window, start, handle):
    program = start("/p", handle(host_window))
    program.wait_for_own_window()
    assert program.alive()


def with_settings(data, *args, mode=SETTINGS_MODE, folder_mode=0o755, as_nobody=False, folder="config"):
    """The program with a settings file holding `data` (bytes), or a folder
    in its place when `data` is None, in the folder `folder` of its own."""
    def launch(start, scratch):
        config = os.path.join(scratch, folder)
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
                os.chown(item, NOBODY.pw_uid, NOBODY.pw_gid)
        os.chmod(config, folder_mode)
        program = start(*args, config_home=config, as_nobody=as_nobody)
        program.kept = (path, data, mode)
        return program
    return launch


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


@pytest.mark.parametrize("launch, expect", [
    row("empty: the show with music", with_settings(b"", "/s"), show),
    row("binary: the show with music", with_settings(bytes(range(256)) * 16, "/s"), show),
    row("huge: the show with music", with_settings(HUGE_SETTINGS, "/s"), show),
    row("huge: the dialog cannot store over it", with_settings(HUGE_SETTINGS, "/c"),
        and_file_kept(dialog_then_failed_write)),
    row("a word: the report", with_settings(b"[Korimbo Screensaver\\Options]\nMusic=abc\n", "/s"), report(13)),
    row("a number past 16 bits: the report",
        with_settings(b"[Korimbo Screensaver\\Options]\nMusic=99999\n", "/s"), report(6)),
    row("7: the show without music", with_settings(b"[Korimbo Screensaver\\Options]\nMusic=7\n", "/s"),
        silent_show),
    row("unreadable: the show with music",
        with_settings(STORED_OFF, "/s", mode=0, as_nobody=True), and_file_kept(show)),
    row("unreadable: the dialog cannot store over it",
        with_settings(STORED_OFF, "/c", mode=0, as_nobody=True), and_file_kept(dialog_then_failed_write)),
    row("read-only folder: the show reads the stored value",
        with_settings(STORED_OFF, "/s", folder_mode=0o555, as_nobody=True), and_file_kept(silent_show)),
    row("in a folder named in Latin-1: the show reads the stored value",
        with_settings(STORED_OFF, "/s", folder=LATIN1_FOLDER), and_file_kept(silent_show)),
    row("a folder in its place: the show with music", with_settings(None, "/s"), and_file_kept(show)),
    row("a folder in its place: the dialog cannot store", with_settings(None, "/c"),
        and_file_kept(dialog_then_failed_write)),
])
def test_settings_files(scratch, start, launch, expect):
    run_row(start, scratch, launch, expect)


def from_copy(tune, *args, prefix=()):
    """The program run from a folder of its own, beside `tune` (bytes) or no
    tune at all (None)."""
    def launch(start, scratch):
        folder = hostile.private_copy(tune() if tune else None)
        program = start(*args, prefix=prefix, executable=os.path.join(folder, "korimbo"))
        program.copy = folder
        program.folders.append(folder)
        return program
    return launch


def truncated_tune():
    return hostile.tune_bytes()[:TRUNCATED_TUNE_BYTES]


@pytest.mark.parametrize("launch, expect", [
    row("no tune: the show, silent after one line", from_copy(None, "/s"),
        lambda p: show(p, music=f"korimbo: music: no MIDI tune at {p.copy}/Korimbo.mid")),
    row("a truncated tune: the show", from_copy(truncated_tune, "/s"), show),
    row("no SoundFont: the show, silent after one line",
        from_copy(hostile.tune_bytes, "/s", prefix=hostile.without_soundfont()),
        lambda p: show(p, music=f"korimbo: music: no usable SoundFont at {hostile.SOUNDFONT}")),
])
def test_tune_and_soundfont(scratch, start, launch, expect):
    run_row(start, scratch, launch, expect)


def relative_config_home(start, scratch):
    program = start("/c", env={"XDG_CONFIG_HOME": "relative"}, cwd=scratch)
    program.cwd = scratch
    return program


def latin1_config_home(start, scratch):
    program = start("/c", config_home=os.path.join(scratch, LATIN1_FOLDER))
    program.scratch = scratch
    return program


def stored_in_latin1_folder(program):
    """The dialog's OK stores the option in the folder with exactly the bytes
    that XDG_CONFIG_HOME names, and makes no other."""
    dialog(program)
    scratch = os.fsencode(program.scratch)
    assert os.listdir(scratch) == [os.fsencode(LATIN1_FOLDER)], os.listdir(scratch)
    with open(os.path.join(scratch, os.fsencode(LATIN1_FOLDER), b"korimbo.ini"), "rb") as stored:
        assert stored.read() == STORED_ON


def stored_under(folder):
    """The dialog's OK stores the option in <home>/<folder>/korimbo.ini and
    nowhere else."""
    def check(program):
        dialog(program)
        path = os.path.join(program.home, folder, "korimbo.ini")
        assert os.path.exists(path), f"nothing stored at {path}"
        with open(path, "rb") as stored:
            assert stored.read() == STORED_ON
        cwd = getattr(program, "cwd", None)
        assert cwd is None or os.listdir(cwd) == [], "stored in the working folder"
    return check


@pytest.mark.parametrize("launch, expect", [
    row("no DISPLAY: the show", started("/s", unset=["DISPLAY"]), error(NO_DISPLAY, 2)),
    row("no DISPLAY: the dialog", started("/c", unset=["DISPLAY"]), error(NO_DISPLAY, 2)),
    row("no DISPLAY: the preview", started("/p", "1234", unset=["DISPLAY"]), error(NO_X_DISPLAY_PREVIEW, 2)),
    row("Wayland but no DISPLAY: the preview", started("/p", "1234", unset=["DISPLAY"],
                                                       env={"WAYLAND_DISPLAY": "wayland-nobody"}),
        error(NO_X_DISPLAY_PREVIEW, 2)),
    row("no DISPLAY: /p without its window", started("/p", unset=["DISPLAY"]), error(NO_X_DISPLAY_PREVIEW, 2)),
    row("no DISPLAY: --root", started("--root", unset=["DISPLAY"]), error(NO_X_DISPLAY_ROOT, 2)),
    row("no DISPLAY: --window-id", started("--window-id", "1234", unset=["DISPLAY"]),
        error(NO_X_DISPLAY_WINDOW_ID, 2)),
    row("no DISPLAY: --window-id without its id", started("--window-id", unset=["DISPLAY"]),
        error(NO_WINDOW_ID, 2)),
    row("no DISPLAY: a misspelt option", started("--rot", unset=["DISPLAY"]), unknown("--rot")),
    row("no display at all: --help", started("--help", unset=["DISPLAY"], read_stdout=True), usage),
    row("a display nobody serves", started("/s", env={"DISPLAY": ":4242"}),
        error("korimbo: cannot start: could not connect to display :4242", 2)),
    row("no HOME or XDG_CONFIG_HOME, no home folder: the show",
        started("/s", unset=["HOME", "XDG_CONFIG_HOME"], as_nobody=True), show),
    row("no HOME or XDG_CONFIG_HOME, no home folder: the dialog cannot store",
        started("/c", unset=["HOME", "XDG_CONFIG_HOME"], as_nobody=True), dialog_then_failed_write),
    row("no HOME, XDG_CONFIG_HOME set: stored there", started("/c", unset=["HOME"]), stored_under("config")),
    row("no XDG_CONFIG_HOME: stored under HOME", started("/c", unset=["XDG_CONFIG_HOME"]),
        stored_under(".config")),
    row("a relative XDG_CONFIG_HOME is ignored for HOME's", relative_config_home, stored_under(".config")),
    row("an XDG_CONFIG_HOME in Latin-1: stored in that very folder", latin1_config_home, stored_in_latin1_folder),
])
def test_display_and_environment(scratch, start, launch, expect):
    run_row(start, scratch, launch, expect)


@pytest.mark.parametrize("xserver", [(1024, 768, 8)], indirect=True, ids=["8-bit PseudoColor"])
@pytest.mark.parametrize("mode", ["/s", "/c", "/p", "--root"])
def test_a_display_it_cannot_paint_on_ends_every_mode_in_one_line(xserver, start, host, mode):
    """No window of the toolkit's can be painted there: the program ends at
    once instead of running black with a warning for every paint."""
    arguments = [mode, str(host(HOST_SIZE).window)] if mode == "/p" else [mode]
    error(CANNOT_PAINT, 2)(start(*arguments))
