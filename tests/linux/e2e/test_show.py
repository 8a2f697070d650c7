"""The full-screen show as a user meets it: the real program in an X server."""

import pytest
from PIL import ImageChops

from harness import EVENT_TIMEOUT, lines, quiet, wait_for
from scene import (CAPTION_BOX, PICTURE_ORIGIN, background_and_satellite, background_shown,
                   rows_of_the_previous_background, scaled, wait_for_picture, yellow_caption_pixels)

SATELLITE_BOX = (112 + 661, 84, 112 + 796, 84 + 600)
# The caption turns every 3 s; a few turns' worth of patience.
CAPTION_TURN_TIMEOUT = 20.0
# Moves that only count before a sideways one may end the show.
COUNTED_MOVES = 10
# The satellite's top, in the picture's pixels, halfway between its turns.
MIDWAY = 150
# At 125 % a 1024x768 screen is 819x614 logical pixels: the picture box,
# centred there, has its corner at (127.5, 90) twips, which at 1.25 device
# pixels to a logical one round to the device pixel (11, 8); the picture's
# own pixels start one border pixel further.
SCALE = 1.25
SCALED_PICTURE_ORIGIN = (12, 9)
MUSIC = "korimbo: music:"


@pytest.fixture
def show(xserver, start):
    """The show, started with the pointer over it and its picture on the screen."""
    xserver.xdotool("mousemove", 5, 5)
    program = start("/s")
    program.window = program.wait_for_own_window()
    return program


@pytest.mark.parametrize("xserver, picture_origin", [
    ((1024, 768), PICTURE_ORIGIN),
    ((800, 600), (0, 0)),
    ((640, 480), (-80, -60)),
], ids=["centred on 1024x768", "filling 800x600", "overhanging 640x480 evenly"], indirect=["xserver"])
def test_the_picture_stands_where_the_screen_size_puts_it(xserver, show, picture_origin):
    wait_for_picture(xserver, picture_origin)


@pytest.mark.parametrize("desktop", ["no window manager", "openbox"])
def test_the_course_starts_down_over_background_0(request, xserver, start, desktop):
    """The show is activated before its first tick, however late a window
    manager activates it: background 0 on the way down, 1 from the bottom
    turn on the way up, 2 from the top turn on the way down."""
    if desktop == "openbox":
        request.getfixturevalue("window_manager")
    xserver.xdotool("mousemove", 5, 5)
    program = start("/s")
    program.wait_for_own_window()
    course = []

    def third_background_seen():
        seen = background_and_satellite(xserver)
        if seen:
            course.append(seen)
        return [index for index, _ in course[-3:]] == [2, 2, 2]

    wait_for("background 2 on the screen", third_background_seen, timeout=3 * EVENT_TIMEOUT)
    legs = {}
    for index, top in course:
        legs.setdefault(index, []).append(top)
    assert list(legs) == [0, 1, 2], f"backgrounds in the order {list(legs)}"
    for index, down in ((0, True), (1, False), (2, True)):
        tops = legs[index]
        steps = [later - earlier for earlier, later in zip(tops, tops[1:])]
        assert all(step >= 0 if down else step <= 0 for step in steps) and tops[0] != tops[-1], \
            f"background {index} should come with the satellite moving {'down' if down else 'up'}: {tops}"
    assert legs[1][0] > MIDWAY, f"background 1 came at {legs[1][0]}, not at the bottom turn"
    assert legs[2][0] < MIDWAY, f"background 2 came at {legs[2][0]}, not at the top turn"


def test_the_margins_are_black_and_the_caption_yellow(xserver, show):
    wait_for_picture(xserver, PICTURE_ORIGIN)
    shot = xserver.screenshot()
    margins = [(x, y) for x in range(0, 1024, 7) for y in range(0, 768, 7)
               if not (111 <= x < 913 and 83 <= y < 685)]
    assert all(shot.getpixel(p) == (0, 0, 0) for p in margins), "the margins are not black"
    yellow = yellow_caption_pixels(shot)
    assert yellow > 30, f"no caption in its activation colour ({yellow} pixels)"


def test_the_satellite_moves_and_the_caption_changes(xserver, show):
    wait_for_picture(xserver, PICTURE_ORIGIN)
    first = xserver.screenshot()

    def changed(box):
        return lambda: ImageChops.difference(first.crop(box), xserver.screenshot().crop(box)).getbbox()

    wait_for("the satellite to move", changed(SATELLITE_BOX))
    wait_for("the caption to change", changed(CAPTION_BOX), timeout=CAPTION_TURN_TIMEOUT)
    assert show.alive()


def test_a_key_ends_the_show(xserver, show):
    wait_for_picture(xserver, PICTURE_ORIGIN)
    xserver.xdotool("key", "a")
    assert show.ended() == 0


def test_vertical_moves_leave_it_running(xserver, show):
    for step in range(2 * COUNTED_MOVES):
        xserver.xdotool("mousemove", 5, 10 + step * 3)
    assert quiet(xserver, show, show.window), "vertical moves ended the show"


def test_the_first_moves_only_count_and_a_sideways_one_then_ends_it(xserver, show):
    for step in range(COUNTED_MOVES):
        xserver.xdotool("mousemove", 5 + step * 3, 10 + step * 3)
        # Read one by one: moves that queue up reach the program as one.
        xserver.ping(show.window)
    assert quiet(xserver, show, show.window), "one of the first moves ended the show"
    xserver.xdotool("mousemove", 60, 40)
    assert show.ended() == 0


def test_a_click_on_the_picture_is_ignored_and_on_the_margin_ends(xserver, show):
    xserver.xdotool("mousemove", 300, 300, "click", 1)
    assert quiet(xserver, show, show.window), "a click on the picture ended the show"
    xserver.xdotool("mousemove", 300, 720)
    xserver.xdotool("click", 1)
    assert show.ended() == 0


def test_a_second_show_leaves_at_once(start, show):
    second = start("/s", env=show.same_user)
    assert second.ended() == 0
    assert show.alive()


def test_unreadable_music_option_ends_through_the_report(xserver, start, tmp_path):
    (tmp_path / "korimbo.ini").write_text("[Korimbo Screensaver\\Options]\nMusic=abc\n")
    program = start("/s", config_home=str(tmp_path))
    report = program.wait_for_window("SCRNSAVE:Korimbo")
    xserver.xdotool("windowfocus", "--sync", report)
    xserver.xdotool("key", "Return")
    assert program.ended() != 0
    assert "run-time error 13" in program.stderr()


def test_each_background_change_at_125_percent_repaints_every_row(xserver, start):
    """Where logical pixels fall between screen pixels, a change of
    background leaves no row of the one before: three changes, at both ends
    of the satellite's course."""
    backgrounds = scaled(SCALE)
    program = start("/s", env={"QT_SCALE_FACTOR": str(SCALE)})
    window = program.wait_for_own_window()
    for current in (1, 2, 3):
        wait_for(f"background {current} on the screen",
                 lambda: background_shown(xserver.screenshot(), SCALED_PICTURE_ORIGIN, backgrounds, SCALE) == current)
        # Once the program has answered, the change's repaint has reached the
        # screen whole.
        xserver.ping(window)
        shot = xserver.screenshot()
        assert background_shown(shot, SCALED_PICTURE_ORIGIN, backgrounds, SCALE) == current
        left = rows_of_the_previous_background(shot, SCALED_PICTURE_ORIGIN, backgrounds, SCALE, current - 1, current)
        assert not left, f"screen rows {left} still show background {current - 1} under background {current}"


@pytest.mark.parametrize("xserver", [(1024, 768, 15), (1024, 768, 16)], indirect=True, ids=["15-bit", "16-bit"])
def test_the_show_paints_on_a_15_or_16_bit_display(xserver, start):
    """The lowest depths the toolkit paints on: the picture comes up, and
    nothing but the music speaks on stderr."""
    program = start("/s")
    program.wait_for_own_window()
    wait_for_picture(xserver, PICTURE_ORIGIN)
    xserver.xdotool("key", "space")
    assert program.ended() == 0, program.stderr()
    assert all(line.startswith(MUSIC) for line in lines(program.stderr())), program.stderr()
