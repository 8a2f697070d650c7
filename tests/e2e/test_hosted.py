#!/usr/bin/python3
"""The show inside a window of a host of screen savers (--root, --window-id):
the real program drawing in a window of our helper, as XScreenSaver's own
window or a settings program's preview pane would hold it."""

import os
import shutil
import signal
import tempfile
import time

from PIL import ImageChops, ImageStat

import harness
from harness import Korimbo, screen, wait_until
from host_window import (END_DEADLINE, HOST_COLOUR, SHOW_TIMEOUT, Host, MapWatch, area, require_helper,
                         start_inside)
from test_show import BACKGROUNDS, best_background_difference

PANE = (200, 150)
# Where the picture's own pixels start in a 1024 x 768 window: centred, past
# its one-pixel frame.
PICTURE_IN_FULL_WINDOW = (112, 84)
# Long enough for the satellite to have moved and the caption to have turned.
MOTION_WAIT = 3.2
# The right part of the scene, where the satellite swings.
SATELLITE_PART = (150, 0, 200, 150)
REFUSED_STATUS = 2
MUSIC_LOCK = "korimbo-music.lock"


def scaled_scene_difference(shot):
    """Mean difference between a pane and the background that matches it
    best, each background drawn at the pane's size; the satellite's part is
    left out."""
    width, height = PANE
    left = shot.crop((0, 0, SATELLITE_PART[0], height))
    return min(sum(ImageStat.Stat(ImageChops.difference(
        left, background.resize((width, height)).crop((0, 0, SATELLITE_PART[0], height)))).mean) / 3
        for background in BACKGROUNDS)


@screen(1280, 1024)
def test_a_window_of_the_screens_size_shows_the_scene_at_its_own_size_centred(xserver):
    with Host(xserver, (1024, 768)) as host:
        korimbo, inside = start_inside(xserver, host, "--window-id", str(host.window), "--no-music")
        try:
            host_x, host_y, _, _ = xserver.geometry(host.window)
            assert xserver.geometry(inside) == (host_x, host_y, 1024, 768)
            origin = (host_x + PICTURE_IN_FULL_WINDOW[0], host_y + PICTURE_IN_FULL_WINDOW[1])
            assert wait_until(lambda: best_background_difference(xserver.screenshot(), origin) < 6,
                              timeout=SHOW_TIMEOUT), "the picture is not centred in the window"
            shot = area(xserver, inside)
            margins = [(x, y) for x in range(0, 1024, 7) for y in range(0, 768, 7)
                       if not (111 <= x < 913 and 83 <= y < 685)]
            assert all(shot.getpixel(p) == (0, 0, 0) for p in margins), "the margins are not black"
            before = shot.crop((111 + 660, 83, 913, 685))
            time.sleep(MOTION_WAIT)
            after = area(xserver, inside).crop((111 + 660, 83, 913, 685))
            assert ImageChops.difference(before, after).getbbox(), "the satellite did not move"
        finally:
            korimbo.stop()


def test_a_small_pane_shows_the_whole_scene_scaled_down_and_moving(xserver):
    with Host(xserver, PANE) as host:
        korimbo, inside = start_inside(xserver, host, "--window-id", hex(host.window), "--no-music")
        try:
            assert xserver.geometry(inside)[2:] == PANE
            assert wait_until(lambda: scaled_scene_difference(area(xserver, inside)) < 12, timeout=SHOW_TIMEOUT), \
                f"the pane does not show a background scaled down ({scaled_scene_difference(area(xserver, inside)):.1f})"
            first = area(xserver, inside)
            assert HOST_COLOUR not in {colour for _, colour in first.getcolors(PANE[0] * PANE[1])}, \
                "the host's window shows beside the scene"
            satellite = first.crop(SATELLITE_PART)
            time.sleep(MOTION_WAIT)
            assert ImageChops.difference(satellite, area(xserver, inside).crop(SATELLITE_PART)).getbbox(), \
                "the scaled scene does not move"
        finally:
            korimbo.stop()


def test_root_draws_in_the_window_the_host_names_and_else_on_the_screen(xserver):
    with Host(xserver, PANE) as host:
        korimbo, _ = start_inside(xserver, host, "--root", "--no-music",
                                  extra_env={"XSCREENSAVER_WINDOW": hex(host.window)})
        korimbo.stop()
    korimbo = Korimbo(xserver, "-root", "--no-music")
    try:
        window = korimbo.wait_for_own_window()
        assert xserver.geometry(window) == (0, 0, 1024, 768)
        assert wait_until(lambda: best_background_difference(xserver.screenshot(), PICTURE_IN_FULL_WINDOW) < 6,
                          timeout=SHOW_TIMEOUT), "the picture is not centred on the screen"
    finally:
        korimbo.stop()


def test_a_signal_ends_it_within_a_second_with_status_0(xserver):
    for sent in (signal.SIGTERM, signal.SIGINT):
        with Host(xserver, PANE) as host:
            korimbo, _ = start_inside(xserver, host, "--window-id", str(host.window), "--no-music")
            try:
                korimbo.process.send_signal(sent)
                assert korimbo.ends_within(END_DEADLINE), \
                    f"still running a second after {sent.name}"
                assert korimbo.wait() == 0, sent.name
                assert korimbo.process.stderr.read() == "", sent.name
            finally:
                korimbo.stop()


def test_destroying_the_window_ends_it_within_a_second(xserver):
    with Host(xserver, PANE) as host:
        korimbo, _ = start_inside(xserver, host, "--window-id", str(host.window), "--no-music")
        try:
            host.destroy_window()
            assert korimbo.ends_within(END_DEADLINE), \
                "still running a second after its window went"
            assert korimbo.wait() == 0
        finally:
            korimbo.stop()


def music_lock_holders(runtime):
    """Pids holding the tune's lock, as the kernel lists them."""
    path = os.path.join(runtime, MUSIC_LOCK)
    if not os.path.exists(path):
        return []
    inode = os.stat(path).st_ino
    holders = []
    with open("/proc/locks") as locks:
        for line in locks:
            fields = line.split()
            if fields[1] == "FLOCK" and int(fields[5].split(":")[2]) == inode:
                holders.append(int(fields[4]))
    return holders


def test_of_two_instances_at_once_one_plays_the_tune_and_hands_it_on_when_it_ends(xserver):
    runtime = tempfile.mkdtemp(prefix="korimbo-runtime-")
    shared = {"XDG_RUNTIME_DIR": runtime}
    with Host(xserver, PANE) as left, Host(xserver, PANE) as right, Host(xserver, PANE) as later:
        first, _ = start_inside(xserver, left, "--window-id", str(left.window), extra_env=shared)
        second, _ = start_inside(xserver, right, "--root", extra_env=dict(shared, XSCREENSAVER_WINDOW=str(right.window)))
        third = None
        try:
            pids = {first.process.pid, second.process.pid}
            assert wait_until(lambda: len(music_lock_holders(runtime)) == 1), "nobody holds the tune"
            holder = music_lock_holders(runtime)[0]
            assert holder in pids
            time.sleep(1)
            assert music_lock_holders(runtime) == [holder], "the tune changed hands while both run"
            ended = first if holder == first.process.pid else second
            ended.process.send_signal(signal.SIGTERM)
            assert ended.wait() == 0
            third, _ = start_inside(xserver, later, "--window-id", str(later.window), extra_env=shared)
            assert wait_until(lambda: music_lock_holders(runtime) == [third.process.pid]), \
                f"the next instance did not take the tune: {music_lock_holders(runtime)}"
        finally:
            for korimbo in (first, second, third):
                if korimbo:
                    korimbo.stop()
            shutil.rmtree(runtime, ignore_errors=True)


def test_a_command_it_cannot_follow_is_refused_in_one_line_with_nothing_shown(xserver):
    watch = MapWatch(xserver)
    try:
        rows = [
            (["--window-id"], {}),
            (["--window-id", "abc"], {}),
            (["--window-id", "0"], {}),
            (["--window-id", "0x100000000"], {}),
            (["--window-id", "0x3abcdef"], {}),
            (["--root", "--fps"], {}),
            (["--no-music"], {}),
            (["--root"], {"XSCREENSAVER_WINDOW": "junk"}),
            (["--root"], {"XSCREENSAVER_WINDOW": "0x3abcdef"}),
        ]
        for args, env in rows:
            korimbo = Korimbo(xserver, *args, extra_env=env)
            try:
                assert korimbo.wait() == REFUSED_STATUS, (args, env)
                lines = korimbo.process.stderr.read().splitlines()
                assert len(lines) == 1 and lines[0].startswith("korimbo: "), (args, env, lines)
            finally:
                korimbo.stop()
        watch.mark()
        assert watch.others() == [], f"windows mapped: {watch.others()}"
    finally:
        watch.close()


if __name__ == "__main__":
    require_helper()
    harness.run(dict(globals()))
