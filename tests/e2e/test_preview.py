"""The preview inside a host's preview area: the real program embedded in a
window of our helper (PREVIEW_HOST), which plays the desktop's settings
page."""

import os
import time

from PIL import Image

import harness
from harness import Korimbo, wait_until
from host_window import (END_DEADLINE, HOST_COLOUR, SHOW_TIMEOUT, Host, MapWatch, area, child_of, differs,
                         require_helper, start_inside, viewable)

PICTURE_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Preview.jpg")
with Image.open(PICTURE_PATH) as decoded:
    PICTURE = decoded.convert("RGB")
HOST_SIZE = (152, 112)
# The server gives each client a block of ids, which the client hands out
# from the start; no client in these tests comes near the middle of one.
UNKNOWN_WINDOW = 0x3ABCDEF
# Two JPEG decoders may round a channel differently; a misplaced or scaled
# picture differs by far more at the stars.
PIXEL_TOLERANCE = 12
# Generous for a program that only starts and gives up.
ENDS_AT_ONCE = 10.0
# Long enough for a reaction to input to have shown itself.
SETTLE = 1.0


def start_preview(xserver, host):
    return start_inside(xserver, host, "/p", str(host.window))


def difference_from_picture(xserver, window):
    """How far the window's top-left part differs from the picture, which
    must show there at its own size, cropped where the window is smaller."""
    shown = area(xserver, window)
    width, height = min(shown.width, PICTURE.width), min(shown.height, PICTURE.height)
    return differs(shown.crop((0, 0, width, height)), PICTURE.crop((0, 0, width, height)))


def shows_picture(xserver, window):
    return difference_from_picture(xserver, window) <= PIXEL_TOLERANCE


def colours_beyond_picture(xserver, window):
    """The colours right of and below the picture, where the window is larger."""
    shown = area(xserver, window)
    right = shown.crop((PICTURE.width, 0, shown.width, shown.height)) if shown.width > PICTURE.width else None
    below = shown.crop((0, PICTURE.height, shown.width, shown.height)) if shown.height > PICTURE.height else None
    return {colour for part in (right, below) if part for _, colour in part.getcolors(part.width * part.height)}


def test_a_152_by_112_host_gets_the_picture_less_its_last_column_and_row(xserver):
    with Host(xserver, HOST_SIZE) as host:
        korimbo, preview = start_preview(xserver, host)
        try:
            host_x, host_y, _, _ = xserver.geometry(host.window)
            assert xserver.geometry(preview) == (host_x, host_y, *HOST_SIZE)
            assert PICTURE.size == (HOST_SIZE[0] + 1, HOST_SIZE[1] + 1)
            assert wait_until(lambda: shows_picture(xserver, preview), timeout=SHOW_TIMEOUT), \
                f"the preview shows something else (difference {difference_from_picture(xserver, preview)})"
        finally:
            korimbo.stop()


def test_the_preview_follows_its_host_when_the_area_grows_and_shrinks(xserver):
    with Host(xserver, HOST_SIZE) as host:
        korimbo, preview = start_preview(xserver, host)
        try:
            for size in [(100, 80), HOST_SIZE, (200, 150)]:
                xserver.xdotool("windowsize", host.window, *size)
                assert wait_until(lambda: xserver.geometry(preview)[2:] == size), \
                    f"host {size}, preview {xserver.geometry(preview)[2:]}"
                assert wait_until(lambda: shows_picture(xserver, preview)), f"picture at {size}"
            assert wait_until(lambda: len(colours_beyond_picture(xserver, preview)) == 1), \
                f"beyond the picture: {colours_beyond_picture(xserver, preview)}"
            assert colours_beyond_picture(xserver, preview) != {HOST_COLOUR}, "the host shows beside the picture"
            assert korimbo.alive()
        finally:
            korimbo.stop()


def test_an_unknown_window_or_no_handle_ends_the_program_at_once_with_nothing_shown(xserver):
    watch = MapWatch(xserver)
    try:
        for args in (["/p", str(UNKNOWN_WINDOW)], ["/p"], ["/p", "abc"], ["/p", str(2**32 + UNKNOWN_WINDOW)]):
            korimbo = Korimbo(xserver, *args)
            try:
                assert korimbo.wait(timeout=ENDS_AT_ONCE) == 0, args
                assert korimbo.process.stderr.read() == "", args
            finally:
                korimbo.stop()
        watch.mark()
        assert watch.others() == [], f"windows mapped: {watch.others()}"
    finally:
        watch.close()


def test_destroying_the_host_window_ends_the_preview_within_a_second(xserver):
    with Host(xserver, HOST_SIZE) as host:
        korimbo, _ = start_preview(xserver, host)
        try:
            host.destroy_window()
            assert korimbo.ends_within(END_DEADLINE), \
                "still running a second after its host window went"
            assert korimbo.wait() == 0
            assert korimbo.process.stderr.read() == ""
            assert host.process.poll() is None, "the host process should have outlived its window"
        finally:
            korimbo.stop()


def test_killing_the_host_process_ends_the_preview_within_a_second(xserver):
    with Host(xserver, HOST_SIZE) as host:
        korimbo, _ = start_preview(xserver, host)
        try:
            host.kill()
            assert korimbo.ends_within(END_DEADLINE), \
                "still running a second after its host was killed"
            assert korimbo.wait() == 0
        finally:
            korimbo.stop()


def test_a_close_request_closes_the_preview_and_the_program_ends(xserver):
    with Host(xserver, HOST_SIZE) as host:
        korimbo, _ = start_preview(xserver, host)
        try:
            host.ask_to_close()
            assert wait_until(lambda: not korimbo.alive()), "still running with its window closed"
            assert korimbo.wait() == 0
            assert korimbo.process.stderr.read() == ""
        finally:
            korimbo.stop()


def test_clicks_keys_and_moves_on_the_preview_change_nothing(xserver):
    with Host(xserver, HOST_SIZE) as host:
        korimbo, preview = start_preview(xserver, host)
        try:
            assert wait_until(lambda: shows_picture(xserver, preview), timeout=SHOW_TIMEOUT)
            before = area(xserver, preview)
            x, y, width, height = xserver.geometry(preview)
            xserver.xdotool("mousemove", x + width // 2, y + height // 2)
            for button in (1, 2, 3):
                xserver.xdotool("click", button)
            xserver.xdotool("click", "--repeat", 2, 1)
            for key in ("Escape", "Return", "space", "a", "alt+F4"):
                xserver.xdotool("key", key)
            xserver.xdotool("mousemove", x + 5, y + 5)
            xserver.xdotool("mousemove", x + width - 5, y + height - 5)
            time.sleep(SETTLE)
            assert korimbo.alive(), "input ended the preview"
            assert child_of(xserver, host.window) == preview and viewable(xserver, preview)
            assert differs(area(xserver, preview), before) == 0, "input changed the picture"
        finally:
            korimbo.stop()


def test_the_x_server_going_away_ends_the_preview(xserver):
    with Host(xserver, HOST_SIZE) as host:
        korimbo, _ = start_preview(xserver, host)
        try:
            xserver.process.kill()
            xserver.process.wait(timeout=10)
            assert wait_until(lambda: not korimbo.alive(), timeout=10), "still running without its X server"
        finally:
            korimbo.stop()


if __name__ == "__main__":
    require_helper()
    # A copy: warnings add to the module's globals while the tests run.
    harness.run(dict(globals()))
