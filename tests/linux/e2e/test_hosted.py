"""The show inside a window of a host of screen savers (--root, --window-id):
the real program drawing in a window of our helper, as XScreenSaver's own
window or a settings program's preview pane would hold it."""

import math
import signal
import time

import pytest
from PIL import ImageChops, ImageStat

from harness import QUIET_PERIOD, music_lock_holders, wait_for
from host_window import HOST_COLOUR, area
from scene import (BACKGROUNDS, CLEAR_PART, DARK, DARK_FROM, PICTURE_SIZE, best_background_difference,
                   scaled_picture)

PANE = (200, 150)
FULL_WINDOW = (1024, 768)
# Where the picture's own pixels start in a 1024 x 768 window: centred, past
# its one-pixel frame.
PICTURE_IN_FULL_WINDOW = (112, 84)
# The picture's frame in a 1024 x 768 window, and the part of it right of
# where the satellite swings in.
PICTURE_FRAME = (111, 83, 913, 685)
SATELLITE_IN_FULL_WINDOW = (111 + 660, 83, 913, 685)
# The right part of the scene scaled into the pane, where the satellite swings.
SATELLITE_IN_PANE = (150, 0, 200, 150)
REFUSED_STATUS = 2
BLACK = (0, 0, 0)
# The scene drawn scaled down: the X server's screen, how the program is
# started, and the host's window (None: the program draws on the screen). At
# each of these scales the picture's last device column or row is partly
# covered, where the X server used to show what its memory held.
SCALED_DOWN = [
    ((1024, 768), "--window-id", (700, 500)),
    ((1024, 768), "--window-id", (1024, 600)),
    ((1024, 768), "--window-id", (152, 112)),
    ((1024, 768), "--window-id", (500, 400)),
    ((1024, 600), "--root", None),
]
UNKNOWN_WINDOW = "0x3abcdef"
# The mean difference below which a scaled-down picture shows a background.
SCALED_SCENE = 12


def scaled_scene_difference(shot):
    """Mean difference between a pane and the background that matches it
    best, each background drawn at the pane's size; the satellite's part is
    left out."""
    width, height = PANE
    left = shot.crop((0, 0, SATELLITE_IN_PANE[0], height))
    return min(sum(ImageStat.Stat(ImageChops.difference(
        left, background.resize((width, height)).crop((0, 0, SATELLITE_IN_PANE[0], height)))).mean) / 3
        for background in BACKGROUNDS)


def wait_for_change(xserver, window, box, what):
    """Waits for the part `box` of `window` to differ from what it shows now."""
    first = area(xserver, window).crop(box)
    wait_for(what, lambda: ImageChops.difference(first, area(xserver, window).crop(box)).getbbox())


def wait_for_centred_picture(xserver, origin):
    wait_for(f"the picture centred at {origin}", lambda: best_background_difference(xserver.screenshot(), origin) < 6)


@pytest.mark.screen(1280, 1024)
def test_a_window_of_the_screens_size_shows_the_scene_at_its_own_size_centred(xserver, host, start_inside):
    full = host(FULL_WINDOW)
    _, inside = start_inside(full, "--window-id", str(full.window), "--no-music")
    host_x, host_y, _, _ = xserver.geometry(full.window)
    assert xserver.geometry(inside) == (host_x, host_y, *FULL_WINDOW)
    wait_for_centred_picture(xserver, (host_x + PICTURE_IN_FULL_WINDOW[0], host_y + PICTURE_IN_FULL_WINDOW[1]))
    shot = area(xserver, inside)
    left, top, right, bottom = PICTURE_FRAME
    margins = [(x, y) for x in range(0, FULL_WINDOW[0], 7) for y in range(0, FULL_WINDOW[1], 7)
               if not (left <= x < right and top <= y < bottom)]
    assert all(shot.getpixel(p) == (0, 0, 0) for p in margins), "the margins are not black"
    wait_for_change(xserver, inside, SATELLITE_IN_FULL_WINDOW, "the satellite to move")


def test_a_small_pane_shows_the_whole_scene_scaled_down_and_moving(xserver, host, start_inside):
    pane = host(PANE)
    _, inside = start_inside(pane, "--window-id", hex(pane.window), "--no-music")
    assert xserver.geometry(inside)[2:] == PANE
    wait_for("a background scaled down to the pane", lambda: scaled_scene_difference(area(xserver, inside)) < 12)
    shown = area(xserver, inside)
    assert HOST_COLOUR not in {colour for _, colour in shown.getcolors(PANE[0] * PANE[1])}, \
        "the host's window shows beside the scene"
    wait_for_change(xserver, inside, SATELLITE_IN_PANE, "the scaled scene to move")


def picture_difference(shot, picture):
    """Mean difference between the picture's part of a screenshot, the
    satellite's side left out, and the background that matches it best,
    drawn at the picture's size on the screen."""
    left, top, right, bottom = picture
    size = (right - left, bottom - top)
    clear = (0, 0, size[0] * CLEAR_PART[2] // PICTURE_SIZE[0], size[1])
    seen = shot.crop(picture).crop(clear)
    return min(sum(ImageStat.Stat(ImageChops.difference(seen, background.resize(size).crop(clear))).mean) / 3
               for background in BACKGROUNDS)


@pytest.mark.parametrize("xserver, option, size", SCALED_DOWN, indirect=["xserver"],
                         ids=["700x500", "1024x600", "152x112", "500x400", "root on a 1024x600 screen"])
def test_a_scene_scaled_down_is_black_beyond_the_picture_and_right_of_the_satellite(
        xserver, host, start, start_inside, option, size):
    if size:
        pane = host(size)
        _, inside = start_inside(pane, option, str(pane.window), "--no-music")
    else:
        inside = start(option, "--no-music").wait_for_own_window()
        size = xserver.size
    assert xserver.geometry(inside)[2:] == size
    scale, corner, picture = scaled_picture(size)
    left, top, right, bottom = picture
    beyond = [(x, y) for x in range(size[0]) for y in range(size[1])
              if not (left <= x < right and top <= y < bottom)]
    # The picture and the black around it may reach the screen in two
    # paints; the screenshot that shows both is the one checked.
    shots = []

    def scene_shown():
        shots[:] = [area(xserver, inside)]
        return picture_difference(shots[-1], picture) < SCALED_SCENE and \
            all(shots[-1].getpixel(p) == BLACK for p in beyond)

    wait_for("the scene scaled down, black beyond the picture", scene_shown)
    shot = shots[-1]
    dark_from = math.ceil(corner[0] + DARK_FROM * scale)
    right_of_satellite = [(x, y) for x in range(dark_from, size[0]) for y in range(size[1])]
    assert [p for p in right_of_satellite if max(shot.getpixel(p)) > DARK] == [], \
        "the picture is not black right of the satellite"


def test_root_draws_in_the_window_the_host_names(xserver, host, start_inside):
    pane = host(PANE)
    _, inside = start_inside(pane, "--root", "--no-music", env={"XSCREENSAVER_WINDOW": hex(pane.window)})
    assert xserver.geometry(inside) == xserver.geometry(pane.window)


def test_root_without_a_window_named_draws_on_the_screen(xserver, start):
    program = start("-root", "--no-music")
    window = program.wait_for_own_window()
    assert xserver.geometry(window) == (0, 0, *xserver.size)
    wait_for_centred_picture(xserver, PICTURE_IN_FULL_WINDOW)


@pytest.mark.parametrize("sent", [signal.SIGTERM, signal.SIGINT], ids=lambda sent: sent.name)
def test_a_signal_ends_it_with_status_0(host, start_inside, sent):
    pane = host(PANE)
    program, _ = start_inside(pane, "--window-id", str(pane.window), "--no-music")
    program.process.send_signal(sent)
    assert program.ended() == 0
    assert program.stderr() == ""


def test_destroying_the_window_ends_it(host, start_inside):
    pane = host(PANE)
    program, _ = start_inside(pane, "--window-id", str(pane.window), "--no-music")
    pane.destroy_window()
    assert program.ended() == 0


def test_of_two_instances_at_once_one_plays_the_tune_and_hands_it_on_when_it_ends(host, start_inside):
    left, right, later = host(PANE), host(PANE), host(PANE)
    # Each asks for the tune before it shows its window in the host's.
    first, _ = start_inside(left, "--window-id", str(left.window))
    second, _ = start_inside(right, "--root", env=dict(first.same_user, XSCREENSAVER_WINDOW=str(right.window)))
    runtime = first.runtime
    holders = music_lock_holders(runtime)
    assert len(holders) == 1, f"the tune's lock is held by {holders}"
    holder = holders[0]
    assert holder in (first.process.pid, second.process.pid)
    # A quiet period: while both run, the tune stays with the one that has it.
    time.sleep(QUIET_PERIOD)
    assert first.alive() and second.alive(), "an instance ended by itself"
    assert music_lock_holders(runtime) == [holder], "the tune changed hands while both run"
    ended = first if holder == first.process.pid else second
    ended.process.send_signal(signal.SIGTERM)
    assert ended.ended() == 0
    third, _ = start_inside(later, "--window-id", str(later.window), env=first.same_user)
    wait_for("the next instance to take the tune", lambda: music_lock_holders(runtime) == [third.process.pid])


@pytest.mark.parametrize("args, env", [
    (["--window-id"], {}),
    (["--window-id", "abc"], {}),
    (["--window-id", "0"], {}),
    (["--window-id", "0x100000000"], {}),
    (["--window-id", UNKNOWN_WINDOW], {}),
    (["--root", "--fps"], {}),
    (["--no-music"], {}),
    (["--root"], {"XSCREENSAVER_WINDOW": "junk"}),
    (["--root"], {"XSCREENSAVER_WINDOW": UNKNOWN_WINDOW}),
], ids=["window id missing", "window id not a number", "window id 0", "window id beyond 32 bits",
        "unknown window id", "unknown option", "no window asked for", "host's window not a number",
        "host's window unknown"])
def test_a_command_it_cannot_follow_is_refused_in_one_line_with_nothing_shown(start, map_watch, args, env):
    program = start(*args, env=env)
    assert program.ended() == REFUSED_STATUS
    said = program.stderr().splitlines()
    assert len(said) == 1 and said[0].startswith("korimbo: "), said
    assert map_watch.others() == [], "windows mapped"
