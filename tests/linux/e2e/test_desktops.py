"""The show on desktops as users have them: two monitors, a screen that
changes size while the show runs, other programs that want the input or a
place on top of the screen."""

import time

import pytest

from desktop import Witness, active_window, resize_screen, set_monitors, windows_over
from harness import wait_for
from scene import PICTURE_SIZE, SAME_PICTURE, best_background_difference, wait_for_picture

MONITOR = (1024, 768)
# Moves that only count before a sideways one may end the show.
COUNTED_MOVES = 10
RIGHT_MONITOR_SPOT = (1500, 400)
# Long enough for the key to repeat a dozen times or more.
KEY_HELD = 1.5
# The picture's frame around its own pixels.
FRAME = 1
# A panel along the top of both monitors, an always-on-top window on the
# right one, and a window that opens over both and over the picture.
PANEL = (0, 0, 2 * MONITOR[0], 30)
ALWAYS_ON_TOP = (MONITOR[0] + 100, 300, 400, 300)
NEWCOMER = (150, 200, 1400, 300)


def picture_origin(width, height):
    """Where the picture's own pixels start on a screen of that size."""
    return ((width - 800) // 2, (height - 600) // 2)


@pytest.fixture
def two_monitors(xserver):
    set_monitors(xserver, [("left", 0, 0, *MONITOR), ("right", MONITOR[0], 0, *MONITOR)])
    return xserver


@pytest.fixture
def open_witness(xserver):
    """Opens a window of another program at (x, y, width, height), of a
    kind as desktop.Witness takes; each is closed after the test."""
    windows = []

    def opened(geometry, kind="normal"):
        windows.append(Witness(xserver, geometry, kind))
        return windows[-1]

    yield opened
    for window in windows:
        window.close()


@pytest.fixture
def witness(xserver, open_witness):
    """A window of another program on the right monitor, under the pointer."""
    window = open_witness((MONITOR[0] + 100, 100, 800, 600))
    xserver.xdotool("mousemove", *RIGHT_MONITOR_SPOT)
    return window


def covered_by_the_show(shot, picture_origin):
    """Whether the screen shows nothing but the show: its picture at
    `picture_origin` and black everywhere else."""
    if best_background_difference(shot, picture_origin) >= SAME_PICTURE:
        return False
    x, y = picture_origin
    rest = shot.copy()
    rest.paste((0, 0, 0), (x - FRAME, y - FRAME, x + PICTURE_SIZE[0] + FRAME, y + PICTURE_SIZE[1] + FRAME))
    return rest.getextrema() == ((0, 0), (0, 0), (0, 0))


def show_on(xserver, start):
    program = start("/s")
    program.window = program.wait_for_own_window()
    return program


@pytest.mark.screen(2 * MONITOR[0], MONITOR[1])
def test_two_monitors_are_covered_from_the_first_frame(two_monitors, witness, start):
    xserver = two_monitors
    show_on(xserver, start)
    wait_for_picture(xserver, picture_origin(*MONITOR))
    shot = xserver.screenshot()
    right = shot.crop((MONITOR[0], 0, 2 * MONITOR[0], MONITOR[1]))
    assert right.getextrema() == ((0, 0), (0, 0), (0, 0)), "the right monitor is not black"


@pytest.mark.screen(2 * MONITOR[0], MONITOR[1])
@pytest.mark.parametrize("gesture", ["sideways move", "key", "click"])
def test_the_other_monitor_ends_the_show_and_keeps_the_input(two_monitors, witness, start, gesture):
    xserver = two_monitors
    show = show_on(xserver, start)
    x, y = RIGHT_MONITOR_SPOT
    if gesture == "sideways move":
        for step in range(COUNTED_MOVES):
            xserver.xdotool("mousemove", x, y + 3 * step)
            xserver.ping(show.window)
        xserver.xdotool("mousemove", x + 40, y)
    elif gesture == "key":
        xserver.xdotool("key", "a")
    else:
        xserver.xdotool("click", 1)
    assert show.ended() == 0
    assert witness.count_presses() == 0, f"the {gesture} reached the window beneath"


@pytest.mark.screen(2 * MONITOR[0], MONITOR[1])
@pytest.mark.parametrize("desktop, newcomer", [
    ("no window manager", "normal"),
    ("openbox", "normal"),
    ("openbox", "always on top"),
    ("openbox", "popup"),
], ids=["a window, no window manager", "a window that openbox focuses", "an always-on-top window openbox focuses",
        "a popup past openbox"])
def test_the_show_and_its_covers_stay_above_whatever_opens(request, two_monitors, start, open_witness, desktop,
                                                           newcomer):
    """A panel and an always-on-top window were there before the show; a
    chat message or a notification opens during it. The show and the black
    cover of the other monitor stay above them all, on the screen as in the
    server's stacking order."""
    xserver = two_monitors
    if desktop == "openbox":
        request.getfixturevalue("window_manager")
    open_witness(PANEL, "panel")
    open_witness(ALWAYS_ON_TOP, "always on top")
    show = show_on(xserver, start)

    def one_on_each_monitor():
        windows = set(xserver.search("--pid", show.process.pid))
        return windows if len(windows) == 2 else None

    ours = wait_for("the show's window on each monitor", one_on_each_monitor)
    origin = picture_origin(*MONITOR)
    wait_for("the show alone on the screen", lambda: covered_by_the_show(xserver.screenshot(), origin))
    opened = open_witness(NEWCOMER, newcomer)
    if desktop == "openbox" and newcomer != "popup":
        wait_for("openbox to give the new window the focus", lambda: active_window(xserver) == opened.window.id)
    wait_for("the show and its cover above every other window", lambda: not windows_over(xserver, ours))
    wait_for("the show alone on the screen again", lambda: covered_by_the_show(xserver.screenshot(), origin))
    assert show.alive()


@pytest.mark.screen(1920, 1080)
@pytest.mark.parametrize("desktop", ["no window manager", "openbox"])
def test_the_show_follows_the_screen_size(request, xserver, start, desktop):
    if desktop == "openbox":
        request.getfixturevalue("window_manager")
    resize_screen(xserver, 1024, 768)
    show = show_on(xserver, start)
    for size in ((1024, 768), (1920, 1080), (1024, 768)):
        resize_screen(xserver, *size)
        wait_for(f"the window to cover {size[0]}x{size[1]}",
                 lambda: xserver.geometry(show.window) == (0, 0, *size))
        wait_for_picture(xserver, picture_origin(*size))
    assert show.alive()


@pytest.mark.parametrize("desktop", ["no window manager", "openbox"])
def test_a_window_that_appears_during_the_show_gets_no_key(request, xserver, start, open_witness, desktop):
    if desktop == "openbox":
        request.getfixturevalue("window_manager")
    show = show_on(xserver, start)
    wait_for_picture(xserver, picture_origin(*MONITOR))
    newcomer = open_witness((200, 200, 300, 200))
    newcomer.take_focus()
    xserver.xdotool("key", "Return")
    assert show.ended() == 0
    assert newcomer.count_presses() == 0, "the key went to the new window"


def test_a_key_held_down_to_end_the_show_does_not_repeat_into_the_next_window(xserver, start, open_witness):
    beneath = open_witness((0, 0, *MONITOR))
    beneath.take_focus()
    show = show_on(xserver, start)
    wait_for_picture(xserver, picture_origin(*MONITOR))
    xserver.xdotool("keydown", "a")
    time.sleep(KEY_HELD)
    xserver.xdotool("keyup", "a")
    assert show.ended() == 0
    assert beneath.count_presses() == 0, "the held key repeated into the window beneath"


def test_a_keyboard_held_by_another_program_is_told_and_the_show_goes_on(xserver, start, open_witness):
    open_witness((0, 0, 100, 100)).grab_keyboard()
    show = show_on(xserver, start)
    wait_for("the line about the keyboard", lambda: show.said("korimbo: another program holds the keyboard;"))
    assert show.alive()
