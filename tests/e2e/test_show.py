#!/usr/bin/python3
"""The full-screen show as a user meets it: the real program in an X server."""

import os
import shutil
import tempfile
import time

from PIL import Image, ImageChops, ImageStat

import harness
from harness import Korimbo, screen, wait_until

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
BACKGROUNDS = [Image.open(os.path.join(ASSETS, f"Tavik{i}.jpg")).convert("RGB") for i in range(6)]
CAPTION_YELLOW = (255, 222, 49)
# Left part of the picture: no beam, satellite or caption is drawn there.
CLEAR_PART = (0, 0, 250, 600)
# Qt folds moves that queue up into one event; a busy machine must not make
# ten moves count as fewer.
MOVE_GAP = 0.1


def start_show(xserver, *args, **kwargs):
    xserver.xdotool("mousemove", 5, 5)
    show = Korimbo(xserver, "/s", *args, **kwargs)
    show.wait_for_own_window()
    return show


def best_background_difference(shot, picture_origin):
    """Mean difference between the clear part of the picture on screen and the
    background that matches it best."""
    left, top, right, bottom = CLEAR_PART
    x, y = picture_origin
    visible = (max(left, -x), max(top, -y), right, min(bottom, shot.height - y))
    seen = shot.crop((visible[0] + x, visible[1] + y, visible[2] + x, visible[3] + y))
    return min(sum(ImageStat.Stat(ImageChops.difference(seen, background.crop(visible))).mean) / 3
               for background in BACKGROUNDS)


def wait_for_picture(xserver, picture_origin):
    assert wait_until(lambda: best_background_difference(xserver.screenshot(), picture_origin) < 6), \
        "the background is not on the screen where it belongs"


def test_picture_centred_with_black_margins(xserver):
    show = start_show(xserver)
    try:
        wait_for_picture(xserver, (112, 84))
        shot = xserver.screenshot()
        margins = [(x, y) for x in range(0, 1024, 7) for y in range(0, 768, 7)
                   if not (111 <= x < 913 and 83 <= y < 685)]
        assert all(shot.getpixel(p) == (0, 0, 0) for p in margins), "the margins are not black"
        caption = shot.crop((112 + 559, 84 + 565, 112 + 790, 84 + 590))
        yellow = sum(1 for p in caption.getdata() if harness.close_to(p, CAPTION_YELLOW, 40))
        assert yellow > 30, f"no caption in its activation colour ({yellow} pixels)"
    finally:
        show.stop()


@screen(800, 600)
def test_picture_fills_an_800_by_600_screen(xserver):
    show = start_show(xserver)
    try:
        wait_for_picture(xserver, (0, 0))
    finally:
        show.stop()


@screen(640, 480)
def test_picture_overhangs_a_small_screen_evenly(xserver):
    show = start_show(xserver)
    try:
        wait_for_picture(xserver, (-80, -60))
    finally:
        show.stop()


def test_satellite_moves_and_caption_changes(xserver):
    show = start_show(xserver)
    try:
        wait_for_picture(xserver, (112, 84))
        satellite_box = (112 + 661, 84, 112 + 796, 84 + 600)
        caption_box = (112 + 559, 84 + 565, 112 + 790, 84 + 590)
        first = xserver.screenshot()
        time.sleep(3.2)
        second = xserver.screenshot()
        for name, box in (("satellite", satellite_box), ("caption", caption_box)):
            changed = ImageChops.difference(first.crop(box), second.crop(box)).getbbox()
            assert changed, f"the {name} did not change"
        assert show.alive()
    finally:
        show.stop()


def test_a_key_ends_the_show(xserver):
    show = start_show(xserver)
    try:
        time.sleep(0.5)
        xserver.xdotool("key", "a")
        assert show.wait(timeout=10) == 0
    finally:
        show.stop()


def test_vertical_moves_leave_it_running(xserver):
    show = start_show(xserver)
    try:
        for step in range(20):
            xserver.xdotool("mousemove", 5, 10 + step * 3)
        time.sleep(1)
        assert show.alive(), "vertical moves ended the show"
    finally:
        show.stop()


def test_ten_moves_then_a_horizontal_one_end_it(xserver):
    show = start_show(xserver)
    try:
        for step in range(10):
            xserver.xdotool("mousemove", 5, 10 + step * 3)
            # Apart, so that no two moves reach the program as one.
            time.sleep(MOVE_GAP)
        time.sleep(0.5)
        assert show.alive()
        xserver.xdotool("mousemove", 40, 40)
        assert show.wait(timeout=10) == 0
    finally:
        show.stop()


def test_a_click_on_the_picture_is_ignored_and_on_the_margin_ends(xserver):
    show = start_show(xserver)
    try:
        xserver.xdotool("mousemove", 300, 300, "click", 1)
        time.sleep(1)
        assert show.alive(), "a click on the picture ended the show"
        xserver.xdotool("mousemove", 300, 720)
        xserver.xdotool("click", 1)
        assert show.wait(timeout=10) == 0
    finally:
        show.stop()


def test_a_second_show_leaves_at_once(xserver):
    first = start_show(xserver)
    try:
        same_user = {"XDG_RUNTIME_DIR": os.path.join(first.home, "runtime")}
        second = Korimbo(xserver, "/s", extra_env=same_user)
        assert second.wait(timeout=10) == 0
        second.stop()
        assert first.alive()
    finally:
        first.stop()


def test_unreadable_music_option_ends_through_the_report(xserver):
    config = tempfile.mkdtemp(prefix="korimbo-e2e-config-")
    with open(os.path.join(config, "korimbo.ini"), "w") as ini:
        ini.write("[Korimbo Screensaver\\Options]\nMusic=abc\n")
    show = Korimbo(xserver, "/s", config_home=config)
    try:
        report = show.wait_for_window("SCRNSAVE:Korimbo")
        xserver.xdotool("windowfocus", "--sync", report)
        xserver.xdotool("key", "Return")
        assert show.wait(timeout=10) != 0
        assert "run-time error 13" in show.process.stderr.read()
    finally:
        show.stop()
        shutil.rmtree(config, ignore_errors=True)


if __name__ == "__main__":
    harness.run(globals())
