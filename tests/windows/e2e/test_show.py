"""The full-screen show of Korimbo.scr as a user meets it, under Wine."""

import pytest
from PIL import ImageChops

from harness import close_to, quiet, wait_for
from scene import CAPTION_BOX, PICTURE_ORIGIN, background_and_satellite, wait_for_picture, yellow_caption_pixels

SATELLITE_BOX = (112 + 661, 84, 112 + 796, 84 + 600)
# The caption turns every 3 s; a few turns' worth of patience.
CAPTION_TURN_TIMEOUT = 20.0
# Moves that only count before a sideways one may end the show.
COUNTED_MOVES = 10
MIDWAY = 150


@pytest.fixture
def show(xserver, start):
    """The show, started with the pointer over it and its picture on the screen."""
    xserver.xdotool("mousemove", 5, 5)
    program = start("/s")
    program.window = program.wait_for_window("Korimbo")
    wait_for_picture(xserver, PICTURE_ORIGIN)
    return program


def test_the_window_covers_the_screen_with_the_picture_centred(xserver, show):
    assert xserver.geometry(show.window) == (0, 0, 1024, 768)
    shot = xserver.screenshot()
    margins = [(x, y) for x in range(0, 1024, 7) for y in range(0, 768, 7)
               if not (111 <= x < 913 and 83 <= y < 685)]
    assert all(shot.getpixel(p) == (0, 0, 0) for p in margins), "the margins are not black"
    assert close_to(shot.getpixel((111, 83)), (0, 0, 0)), "picBG's border is not at (111, 83)"
    yellow = yellow_caption_pixels(shot)
    assert yellow > 30, f"no caption in its activation colour ({yellow} pixels)"


def test_the_course_starts_down_and_the_pictures_turn(xserver, show):
    course = []

    def second_background_seen():
        seen = background_and_satellite(xserver)
        if seen:
            course.append(seen)
        return [index for index, _ in course[-3:]] == [1, 1, 1]

    wait_for("background 1 on the screen", second_background_seen, timeout=60)
    tops = [top for index, top in course if index == 0]
    assert tops[0] < tops[-1] and all(b >= a for a, b in zip(tops, tops[1:])), f"not down over background 0: {tops}"
    assert [top for index, top in course if index == 1][0] > MIDWAY, "background 1 came before the bottom turn"


def test_the_satellite_moves_and_the_caption_changes(xserver, show):
    first = xserver.screenshot()

    def changed(box):
        return lambda: ImageChops.difference(first.crop(box), xserver.screenshot().crop(box)).getbbox()

    wait_for("the satellite to move", changed(SATELLITE_BOX))
    wait_for("the caption to change", changed(CAPTION_BOX), timeout=CAPTION_TURN_TIMEOUT)
    assert show.alive()


def test_a_key_ends_the_show(xserver, show):
    xserver.xdotool("key", "a")
    assert show.ended() == 0


def test_vertical_moves_leave_it_running_and_a_sideways_one_ends_it(xserver, show):
    """The system adds moves of its own as the window comes up, so a test
    cannot tell which move arms the watch; moves that keep x never end the
    show, and once it is armed one that changes x does."""
    for step in range(2 * COUNTED_MOVES):
        xserver.xdotool("mousemove", 5, 10 + step * 3)
        xserver.ping(show.window)
    assert quiet(xserver, show, show.window), "a vertical move ended the show"
    xserver.xdotool("mousemove", 60, 40)
    assert show.ended() == 0


def test_a_click_on_the_picture_is_ignored_and_on_the_margin_ends(xserver, show):
    xserver.xdotool("mousemove", 300, 300, "click", 1)
    assert quiet(xserver, show, show.window), "a click on the picture ended the show"
    xserver.xdotool("mousemove", 300, 720)
    xserver.xdotool("click", 1)
    assert show.ended() == 0


def test_another_program_taking_the_foreground_ends_the_show(show, other_program):
    """Nothing on Windows holds the keys for the show: once another
    program's window has them, the show could not see the key that ends it."""
    other_program()
    assert show.ended() == 0


def test_a_second_show_leaves_at_once(start, show):
    second = start("/s")
    assert second.ended() == 0
    assert show.alive()


def test_an_unreadable_music_option_ends_through_the_report(desktop, xserver, start):
    options = r"HKCU\Software\Korimbo Screensaver\Options"
    desktop.reg("add", options, "/v", "Music", "/d", "abc", "/f")
    try:
        program = start("/s")
        texts = wait_for("the failure report", lambda: desktop.window_texts("SCRNSAVE:Korimbo"))
        assert any(text.startswith("Run-time error '13':") for text in texts), texts
        xserver.press(program.wait_for_window("SCRNSAVE:Korimbo"), "Return")
        assert program.ended() == 1
    finally:
        desktop.reg("delete", options, "/f", check=False)
