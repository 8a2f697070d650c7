"""The settings dialog with the real program under Xvfb: where it opens, what
OK, Cancel and the close box leave in the settings file, and settings files
that are not what the program wrote."""

import ctypes
import os
import shutil
import subprocess
import tempfile

import harness

TITLE = "Korimbo Screensaver - Options"
MESSAGE_TITLE = "SCRNSAVE:Korimbo"
CLIENT = (280, 377)
SECTION = "[Korimbo Screensaver\\Options]"

# Points in the dialog's client area, from the design in twips / 15.
BOX = (3 + 9 + 7, 159 + 17 + 7)
CANCEL = (121 + 38, 348 + 13)
LINK = (3 + 100, 203 + 65 + 6)
LINK_AREA = (3 + 52, 203 + 65, 3 + 270, 203 + 65 + 14)
OPTIONS_CAPTION = (3 + 4, 159, 3 + 60, 159 + 15)
BLUE = (0, 0, 255)
DARK_RED = (64, 0, 0)


def write_settings(config_home, data):
    os.makedirs(config_home, exist_ok=True)
    path = os.path.join(config_home, "korimbo.ini")
    with open(path, "wb") as out:
        out.write(data)
    return path


def start_with(xserver, *args, settings=None):
    """The program started with a settings file holding `settings` (bytes)."""
    config_home = tempfile.mkdtemp(prefix="korimbo-config-")
    if settings is not None:
        write_settings(config_home, settings)
    program = harness.Korimbo(xserver, *args, config_home=config_home)
    program.cleanup_dirs = [config_home]
    return program


def stop(program):
    program.stop()
    for folder in getattr(program, "cleanup_dirs", []):
        shutil.rmtree(folder, ignore_errors=True)


def read_settings(program):
    try:
        with open(program.settings_path, "rb") as stored:
            return stored.read()
    except FileNotFoundError:
        return None


def music_entry(program):
    """The Music value under the dialog's section, as the file holds it."""
    text = read_settings(program).decode()
    lines = [line.strip() for line in text.splitlines()]
    assert SECTION in lines, text
    section = lines[lines.index(SECTION) + 1:]
    entries = [line.partition("=")[2] for line in section if line.lower().startswith("music=")]
    assert entries, text
    return entries[0]


def click(xserver, window, point):
    xserver.xdotool("mousemove", "--window", window, *point)
    xserver.xdotool("click", "1")


def ended_with(program, status):
    got = program.wait(timeout=15)
    assert got == status, f"ended with {got}, expected {status}: {program.process.stderr.read()}"


def send_close_box(display, window):
    """What a window manager sends when the close box is clicked:
    WM_DELETE_WINDOW in a WM_PROTOCOLS client message."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 16)]

    connection = x11.XOpenDisplay(display.encode())
    assert connection, display
    event = ClientMessage(type=33, window=window, format=32)
    event.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def window_title(xserver, window):
    out = subprocess.run(["xprop", "-id", str(window), "-notype", "_NET_WM_NAME"], env=xserver.env(),
                         check=True, capture_output=True, text=True, timeout=30).stdout
    return out.partition("=")[2].strip().strip('"')


def assert_centred(xserver, window, screen):
    x, y, width, height = xserver.geometry(window)
    assert (width, height) == CLIENT, (width, height)
    assert abs(x - (screen[0] - width) // 2) <= 1 and abs(y - (screen[1] - height) // 2) <= 1, (x, y)


def wait_for_show(xserver, program):
    """The show's window has no caption, so xdotool cannot find it by name;
    it is the one visible window of the program's class."""
    def shown():
        if not program.alive():
            raise AssertionError(f"korimbo ended with {program.process.returncode}: {program.process.stderr.read()}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "korimbo"], env=xserver.env(),
                               capture_output=True, text=True, timeout=30).stdout
        return bool(found.split())
    assert harness.wait_until(shown, timeout=harness.STARTUP_TIMEOUT), "no show window"


def box_checked(xserver, window):
    """Whether the check mark is drawn in the box."""
    x, y, _, _ = xserver.geometry(window)
    mark = xserver.screenshot().crop((x + BOX[0] - 5, y + BOX[1] - 5, x + BOX[0] + 5, y + BOX[1] + 5))
    return sum(1 for pixel in mark.getdata() if sum(pixel) < 300) > 5


def count_close(image, box, colour, tolerance=24):
    region = image.crop(box)
    return sum(1 for pixel in region.getdata() if harness.close_to(pixel, colour, tolerance))


def shifted(xserver, window, box):
    x, y, _, _ = xserver.geometry(window)
    return (box[0] + x, box[1] + y, box[2] + x, box[3] + y)


def test_c_opens_the_dialog_centred(xserver):
    program = start_with(xserver, "/c")
    try:
        window = program.wait_for_window(TITLE)
        assert_centred(xserver, window, (1024, 768))
        assert window_title(xserver, window) == " " + TITLE
        harness.wait_until(lambda: count_close(xserver.screenshot(), shifted(xserver, window, LINK_AREA), BLUE) > 0)
        shot = xserver.screenshot()
        x, y, width, height = xserver.geometry(window)
        dialog = shot.crop((x, y, x + width, y + height))
        dialog.save("/tmp/config-dialog.png")
        assert count_close(dialog, LINK_AREA, BLUE, 8) > 20, "the link is drawn in blue"
        assert count_close(dialog, OPTIONS_CAPTION, DARK_RED, 8) > 5, "the frame caption is dark red"
        assert program.alive()
    finally:
        stop(program)


@harness.screen(640, 480)
def test_no_argument_opens_the_dialog_centred_on_a_small_screen(xserver):
    program = start_with(xserver)
    try:
        window = program.wait_for_window(TITLE)
        assert_centred(xserver, window, (640, 480))
    finally:
        stop(program)


def test_toggling_the_box_and_pressing_enter_saves_it(xserver):
    rows = [
        ("no file, a click clears the box", None, lambda w: click(xserver, w, BOX), "0"),
        ("0, Tab to the box and Space checks it", b"[Korimbo Screensaver\\Options]\nMusic=0\n",
         lambda w: xserver.xdotool("key", "Tab", "Tab", "Tab", "space"), "1"),
        ("the show's spelling of the name, 2 opens grayed and is saved cleared",
         b"[korimbo screensaver\\options]\r\nmusic=2\r\n", lambda w: None, "0"),
    ]
    for name, settings, toggle, expected in rows:
        program = start_with(xserver, "/c", settings=settings)
        try:
            window = program.wait_for_window(TITLE)
            toggle(window)
            xserver.xdotool("key", "Return")
            ended_with(program, 0)
            text = read_settings(program).decode()
            lines = [line.lower() for line in text.splitlines()]
            assert lines.count("[korimbo screensaver\\options]") == 1, (name, text)
            assert [line for line in lines if line.startswith("music=")] == ["music=" + expected], (name, text)
        finally:
            stop(program)


def test_cancel_escape_the_link_and_the_close_box_leave_the_file_alone(xserver):
    original = b"; kept as it is\n[Korimbo Screensaver\\Options]\nMusic=1\n[Other]\nKey=value\n"

    def cancel(window):
        click(xserver, window, CANCEL)

    def close_box(window):
        send_close_box(xserver.display, window)

    for name, leave in (("Cancel", cancel), ("the close box", close_box)):
        program = start_with(xserver, "/c", settings=original)
        try:
            window = program.wait_for_window(TITLE)
            assert harness.wait_until(lambda: box_checked(xserver, window))
            xserver.xdotool("key", "Escape")
            click(xserver, window, LINK)
            # Events come in order: once the box shows this click, Escape and
            # the link have had their turn.
            click(xserver, window, BOX)
            assert harness.wait_until(lambda: not box_checked(xserver, window))
            assert program.alive(), f"{name}: Escape or the link ended the program"
            assert xserver.window_ids(TITLE) == [window], name
            leave(window)
            ended_with(program, 0)
            assert read_settings(program) == original, name
        finally:
            stop(program)


def test_unusable_settings_files_never_crash_settings_mode(xserver):
    big = b"[Other]\n" + b"x" * (2 << 20)
    rows = [
        ("binary noise", bytes(range(256)) * 16, "dialog"),
        ("an empty file", b"", "dialog"),
        ("a file too large to be ours", big, "dialog"),
        ("binary in the value", b"[Korimbo Screensaver\\Options]\nMusic=\xff\xfe\x00\x01\n", "message"),
        ("a word", b"[Korimbo ScreenSaver\\Options]\r\nMusic=abc\r\n", "message"),
        ("a number the box refuses", b"[Korimbo Screensaver\\Options]\nMusic=3\n", "message"),
        ("nothing after the equals sign", b"[Korimbo Screensaver\\Options]\nMusic=\n", "message"),
    ]
    for name, settings, opens in rows:
        program = start_with(xserver, "/c", settings=settings)
        try:
            if opens == "dialog":
                window = program.wait_for_window(TITLE)
                click(xserver, window, CANCEL)
            else:
                box = program.wait_for_window(MESSAGE_TITLE)
                assert xserver.window_ids(TITLE) == [], name
                xserver.xdotool("windowfocus", box)
                xserver.xdotool("key", "Return")
            ended_with(program, 0)
            assert read_settings(program) == settings, name
        finally:
            stop(program)


def test_unusable_settings_files_never_crash_the_show(xserver):
    rows = [
        ("binary noise runs the show", bytes(range(256)) * 16, 0),
        ("a word ends through the report", b"[Korimbo Screensaver\\Options]\nMusic=abc\n", 1),
    ]
    for name, settings, status in rows:
        program = start_with(xserver, "/s", settings=settings)
        try:
            if status == 0:
                wait_for_show(xserver, program)
                xserver.xdotool("key", "space")
            else:
                box = program.wait_for_window(MESSAGE_TITLE)
                xserver.xdotool("windowfocus", box)
                xserver.xdotool("key", "Return")
            ended_with(program, status)
        finally:
            stop(program)


def as_another_user(xserver, *args, config_home):
    """The program run by an unprivileged user: root writes into any folder,
    so only someone else is stopped by a read-only one."""
    if os.geteuid() != 0:
        return harness.Korimbo(xserver, *args, config_home=config_home)
    real = harness.KORIMBO
    harness.KORIMBO = shutil.which("setpriv")
    try:
        return harness.Korimbo(xserver, "--reuid=nobody", "--regid=nogroup", "--clear-groups", real, *args,
                               config_home=config_home)
    finally:
        harness.KORIMBO = real


def test_a_failed_write_ends_through_the_report_and_keeps_the_old_value(xserver):
    folder = tempfile.mkdtemp(prefix="korimbo-readonly-")
    os.chmod(folder, 0o755)
    config_home = os.path.join(folder, "config")
    original = b"[Korimbo Screensaver\\Options]\nMusic=0\n"
    path = write_settings(config_home, original)
    os.chmod(path, 0o644)
    os.chmod(config_home, 0o555)
    program = as_another_user(xserver, "/c", config_home=config_home)
    try:
        window = program.wait_for_window(TITLE)
        click(xserver, window, BOX)
        xserver.xdotool("key", "Return")
        report = program.wait_for_window(MESSAGE_TITLE)
        xserver.xdotool("windowfocus", report)
        xserver.xdotool("key", "Return")
        ended_with(program, 1)
        assert "run-time error 75" in program.process.stderr.read()
        with open(path, "rb") as stored:
            assert stored.read() == original
        assert sorted(os.listdir(config_home)) == ["korimbo.ini"], "no temporary file is left behind"
    finally:
        program.stop()
        os.chmod(config_home, 0o755)
        shutil.rmtree(folder, ignore_errors=True)


def test_the_show_after_the_option_is_cleared_opens_no_sound_device(xserver):
    config_home = tempfile.mkdtemp(prefix="korimbo-config-")
    try:
        for expected_music in ("0", "1"):
            dialog = harness.Korimbo(xserver, "/c", config_home=config_home)
            try:
                window = dialog.wait_for_window(TITLE)
                # Checked by default, then cleared: each click flips it.
                click(xserver, window, BOX)
                xserver.xdotool("key", "Return")
                ended_with(dialog, 0)
                assert music_entry(dialog) == expected_music
            finally:
                dialog.stop()

            # The music control opens before the show's window appears, and
            # says in a line of its own when it has no device or no tune.
            show = harness.Korimbo(xserver, "/s", config_home=config_home)
            try:
                wait_for_show(xserver, show)
                xserver.xdotool("key", "space")
                ended_with(show, 0)
                music_lines = [line for line in show.process.stderr.read().splitlines()
                               if line.startswith("korimbo: music:")]
                if expected_music == "0":
                    assert music_lines == [], music_lines
                else:
                    assert music_lines, "with the option on the show opens its music"
            finally:
                show.stop()
    finally:
        shutil.rmtree(config_home, ignore_errors=True)


if __name__ == "__main__":
    harness.run(dict(globals()))
