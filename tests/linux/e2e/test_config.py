"""The settings dialog with the real program under Xvfb: where it opens, what
OK, Cancel and the close box leave in the settings file, and settings files
that are not what the program wrote."""

import os
import subprocess

import pytest
from Xlib import display as xdisplay
from Xlib.protocol import event as xevent

import hostile
from harness import close_to, music_lock_holders, wait_for
from scene import PICTURE_ORIGIN, wait_for_picture

TITLE = "Korimbo Screensaver - Options"
MESSAGE_TITLE = "SCRNSAVE:Korimbo"
CLIENT = (280, 377)
SECTION = "[Korimbo Screensaver\\Options]"
STORED_OFF = b"[Korimbo Screensaver\\Options]\nMusic=0\n"
READ_ONLY_FOLDER = 0o555

# Points in the dialog's client area: the form's layout in twips / 15.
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


def read_settings(program):
    try:
        with open(program.settings_path, "rb") as stored:
            return stored.read()
    except FileNotFoundError:
        return None


@pytest.fixture
def start_with(start, tmp_path):
    """Starts the program with a settings file holding `settings` (bytes),
    or none at all."""
    def started(*args, settings=None):
        if settings is not None:
            write_settings(str(tmp_path), settings)
        return start(*args, config_home=str(tmp_path))
    return started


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


def send_close_box(xserver, window):
    """What a window manager sends when the close box is clicked:
    WM_DELETE_WINDOW in a WM_PROTOCOLS client message."""
    connection = xdisplay.Display(xserver.display)
    try:
        target = connection.create_resource_object("window", window)
        target.send_event(xevent.ClientMessage(
            window=target, client_type=connection.intern_atom("WM_PROTOCOLS"),
            data=(32, [connection.intern_atom("WM_DELETE_WINDOW"), 0, 0, 0, 0])))
        # The server drops what it has not read of a client whose connection
        # closes: the reply to a later request proves the message went out.
        connection.sync()
    finally:
        connection.close()


def window_title(xserver, window):
    out = subprocess.run(["xprop", "-id", str(window), "-notype", "_NET_WM_NAME"], env=xserver.env(),
                         check=True, capture_output=True, text=True, timeout=30).stdout
    return out.partition("=")[2].strip().strip('"')


def assert_centred(xserver, window):
    x, y, width, height = xserver.geometry(window)
    screen_width, screen_height = xserver.size
    assert (width, height) == CLIENT, (width, height)
    assert abs(x - (screen_width - width) // 2) <= 1 and abs(y - (screen_height - height) // 2) <= 1, (x, y)


def dialog_picture(xserver, window):
    x, y, width, height = xserver.geometry(window)
    return xserver.screenshot().crop((x, y, x + width, y + height))


def box_checked(xserver, window):
    """Whether the check mark is drawn in the box."""
    x, y, _, _ = xserver.geometry(window)
    mark = xserver.screenshot().crop((x + BOX[0] - 5, y + BOX[1] - 5, x + BOX[0] + 5, y + BOX[1] + 5))
    return sum(1 for pixel in mark.getdata() if sum(pixel) < 300) > 5


def count_close(image, box, colour, tolerance=24):
    return sum(1 for pixel in image.crop(box).getdata() if close_to(pixel, colour, tolerance))


def test_c_opens_the_dialog_centred(xserver, start_with):
    program = start_with("/c")
    window = program.wait_for_window(TITLE)
    assert_centred(xserver, window)
    assert window_title(xserver, window) == " " + TITLE

    def link_drawn():
        picture = dialog_picture(xserver, window)
        return picture if count_close(picture, LINK_AREA, BLUE, 8) > 20 else None

    dialog = wait_for("the link drawn in blue", link_drawn)
    assert count_close(dialog, OPTIONS_CAPTION, DARK_RED, 8) > 5, "the frame caption is not dark red"
    assert program.alive()


@pytest.mark.screen(640, 480)
def test_no_argument_opens_the_dialog_centred_on_a_small_screen(xserver, start_with):
    program = start_with()
    assert_centred(xserver, program.wait_for_window(TITLE))


@pytest.mark.parametrize("settings, toggle, expected", [
    pytest.param(None, lambda xserver, window: click(xserver, window, BOX), "0",
                 id="no file, a click clears the box"),
    pytest.param(STORED_OFF, lambda xserver, window: xserver.press(window, "Tab", "Tab", "Tab", "space"), "1",
                 id="0, Tab to the box and Space checks it"),
    pytest.param(b"[korimbo screensaver\\options]\r\nmusic=2\r\n", lambda xserver, window: None, "0",
                 id="the show's spelling of the name, 2 opens grayed and is saved cleared"),
])
def test_toggling_the_box_and_pressing_enter_saves_it(xserver, start_with, settings, toggle, expected):
    program = start_with("/c", settings=settings)
    window = program.wait_for_window(TITLE)
    toggle(xserver, window)
    xserver.press(window, "Return")
    assert program.ended() == 0, program.stderr()
    text = read_settings(program).decode()
    lines = [line.lower() for line in text.splitlines()]
    assert lines.count("[korimbo screensaver\\options]") == 1, text
    assert [line for line in lines if line.startswith("music=")] == ["music=" + expected], text


@pytest.mark.parametrize("leave", [
    pytest.param(lambda xserver, window: click(xserver, window, CANCEL), id="Cancel"),
    pytest.param(send_close_box, id="the close box"),
])
def test_cancel_escape_the_link_and_the_close_box_leave_the_file_alone(xserver, start_with, leave):
    original = b"; kept as it is\n[Korimbo Screensaver\\Options]\nMusic=1\n[Other]\nKey=value\n"
    program = start_with("/c", settings=original)
    window = program.wait_for_window(TITLE)
    wait_for("the box drawn checked", lambda: box_checked(xserver, window))
    xserver.press(window, "Escape")
    click(xserver, window, LINK)
    # Events come in order: once the box shows this click, Escape and the
    # link have had their turn.
    click(xserver, window, BOX)
    wait_for("the box drawn cleared", lambda: not box_checked(xserver, window))
    assert program.alive(), "Escape or the link ended the program"
    assert xserver.search("--name", TITLE) == [window]
    leave(xserver, window)
    assert program.ended() == 0, program.stderr()
    assert read_settings(program) == original


@pytest.mark.parametrize("settings, opens", [
    pytest.param(bytes(range(256)) * 16, "dialog", id="binary noise"),
    pytest.param(b"", "dialog", id="an empty file"),
    pytest.param(b"[Other]\n" + b"x" * (2 << 20), "dialog", id="a file too large to be ours"),
    pytest.param(b"[Korimbo Screensaver\\Options]\nMusic=\xff\xfe\x00\x01\n", "message", id="binary in the value"),
    pytest.param(b"[Korimbo ScreenSaver\\Options]\r\nMusic=abc\r\n", "message", id="a word"),
    pytest.param(b"[Korimbo Screensaver\\Options]\nMusic=3\n", "message", id="a number the box refuses"),
    pytest.param(b"[Korimbo Screensaver\\Options]\nMusic=\n", "message", id="nothing after the equals sign"),
])
def test_unusable_settings_files_never_crash_settings_mode(xserver, start_with, settings, opens):
    program = start_with("/c", settings=settings)
    if opens == "dialog":
        click(xserver, program.wait_for_window(TITLE), CANCEL)
    else:
        box = program.wait_for_window(MESSAGE_TITLE)
        assert xserver.search("--name", TITLE) == []
        xserver.press(box, "Return")
    assert program.ended() == 0, program.stderr()
    assert read_settings(program) == settings


@pytest.mark.parametrize("settings, status", [
    pytest.param(bytes(range(256)) * 16, 0, id="binary noise runs the show"),
    pytest.param(b"[Korimbo Screensaver\\Options]\nMusic=abc\n", 1, id="a word ends through the report"),
])
def test_unusable_settings_files_never_crash_the_show(xserver, start_with, settings, status):
    program = start_with("/s", settings=settings)
    if status == 0:
        program.wait_for_own_window()
        xserver.xdotool("key", "space")
    else:
        xserver.press(program.wait_for_window(MESSAGE_TITLE), "Return")
    assert program.ended() == status, program.stderr()


@pytest.fixture
def read_only_config():
    """A settings folder that the program, as another user, may read but not
    write, holding the option stored off."""
    with hostile.folder_for_anyone() as folder:
        config_home = os.path.join(folder, "config")
        write_settings(config_home, STORED_OFF)
        os.chmod(config_home, READ_ONLY_FOLDER)
        yield config_home


def test_a_failed_write_ends_through_the_report_and_keeps_the_old_value(xserver, read_only_config, start):
    # Root writes into any folder: only another user is stopped by this one.
    program = start("/c", config_home=read_only_config, as_nobody=os.geteuid() == 0)
    window = program.wait_for_window(TITLE)
    click(xserver, window, BOX)
    xserver.press(window, "Return")
    xserver.press(program.wait_for_window(MESSAGE_TITLE), "Return")
    assert program.ended() == 1, program.stderr()
    assert "run-time error 75" in program.stderr()
    assert read_settings(program) == STORED_OFF
    assert sorted(os.listdir(read_only_config)) == ["korimbo.ini"], "a temporary file is left behind"


@pytest.mark.parametrize("settings, music", [
    pytest.param(None, "0", id="checked by default, a click clears it"),
    pytest.param(STORED_OFF, "1", id="stored off, a click checks it"),
])
def test_the_show_takes_the_music_only_when_the_option_is_on(xserver, start_with, settings, music):
    """The option the dialog stores decides whether the next show takes the
    music: while a show plays the tune it holds the user's music lock."""
    dialog = start_with("/c", settings=settings)
    window = dialog.wait_for_window(TITLE)
    click(xserver, window, BOX)
    xserver.press(window, "Return")
    assert dialog.ended() == 0, dialog.stderr()
    assert music_entry(dialog) == music

    show = start_with("/s")
    show.wait_for_own_window()
    if music == "1":
        wait_for("the show to hold the music lock", show.holds_music)
    else:
        # The show reads the option before it opens its window.
        wait_for_picture(xserver, PICTURE_ORIGIN)
        assert music_lock_holders(show.runtime) == [], "the show took the music with the option off"
    xserver.xdotool("key", "space")
    assert show.ended() == 0, show.stderr()
