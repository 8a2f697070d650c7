"""The preview inside a host's preview area: the real program embedded in a
window of our helper (PREVIEW_HOST), which plays the desktop's settings
page."""

import os

import pytest
from PIL import Image

from harness import quiet, wait_for
from host_window import HOST_COLOUR, area, child_of, differs, frame_of, root_window, viewable

PICTURE_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "Preview.jpg")
with Image.open(PICTURE_PATH) as decoded:
    PICTURE = decoded.convert("RGB")
HOST_SIZE = (152, 112)
# The sizes the host's area takes in turn: smaller than the picture, the
# usual size, larger.
AREA_SIZES = [(100, 80), HOST_SIZE, (200, 150)]
# The server gives each client a block of ids, which the client hands out
# from the start; no client in these tests comes near the middle of one.
UNKNOWN_WINDOW = 0x3ABCDEF
# Two JPEG decoders may round a channel differently; a misplaced or scaled
# picture differs by far more at the stars.
PIXEL_TOLERANCE = 12
# As large as X coordinates reach (16 bits, signed).
LARGEST_AREA = (32767, 32767)
# The most the program may hold at its peak, whatever size its host makes
# it. In the sanitizer build a 200x150 preview peaks at about 45 MB, one of
# the screen's size at about 48 MB; a window of the largest size would need
# 4 GB for its image alone.
PEAK_MEMORY_LIMIT_KB = 100 * 1024


@pytest.fixture
def preview(xserver, host, start_inside):
    """The preview in a host of the usual size, with its window inside on the
    screen: the program as `preview`, its window as `preview.window`, the
    host as `preview.host`."""
    area_host = host(HOST_SIZE)
    program, window = start_inside(area_host, "/p", str(area_host.window))
    program.window = window
    program.host = area_host
    return program


def difference_from_picture(xserver, window):
    """How far the window's top-left part differs from the picture, which
    must show there at its own size, cropped where the window is smaller."""
    shown = area(xserver, window)
    width, height = min(shown.width, PICTURE.width), min(shown.height, PICTURE.height)
    return differs(shown.crop((0, 0, width, height)), PICTURE.crop((0, 0, width, height)))


def shows_picture(xserver, window):
    return difference_from_picture(xserver, window) <= PIXEL_TOLERANCE


def wait_for_picture(xserver, window, size):
    wait_for(f"the picture in the {size[0]}x{size[1]} preview", lambda: shows_picture(xserver, window))


def colours_beyond_picture(xserver, window):
    """The colours right of and below the picture, where the window is larger."""
    shown = area(xserver, window)
    right = shown.crop((PICTURE.width, 0, shown.width, shown.height)) if shown.width > PICTURE.width else None
    below = shown.crop((0, PICTURE.height, shown.width, shown.height)) if shown.height > PICTURE.height else None
    return {colour for part in (right, below) if part for _, colour in part.getcolors(part.width * part.height)}


def one_colour_beyond_picture(xserver, window):
    """The colours beyond the picture when they are one, else None."""
    colours = colours_beyond_picture(xserver, window)
    return colours if len(colours) == 1 else None


def test_a_152_by_112_host_gets_the_picture_less_its_last_column_and_row(xserver, preview):
    assert PICTURE.size == (HOST_SIZE[0] + 1, HOST_SIZE[1] + 1)
    host_x, host_y, _, _ = xserver.geometry(preview.host.window)
    assert xserver.geometry(preview.window) == (host_x, host_y, *HOST_SIZE)
    wait_for_picture(xserver, preview.window, HOST_SIZE)


def test_the_preview_follows_its_host_when_the_area_grows_and_shrinks(xserver, preview):
    for size in AREA_SIZES:
        xserver.xdotool("windowsize", preview.host.window, *size)
        wait_for(f"the preview to take the host's size {size}",
                 lambda: xserver.geometry(preview.window)[2:] == size)
        wait_for_picture(xserver, preview.window, size)
    beyond = wait_for("one colour beyond the picture", lambda: one_colour_beyond_picture(xserver, preview.window))
    assert beyond != {HOST_COLOUR}, "the host shows beside the picture"
    assert preview.alive()


@pytest.mark.parametrize("args", [
    ["/p", str(UNKNOWN_WINDOW)],
    ["/p"],
    ["/p", "abc"],
    ["/p", str(2**32 + UNKNOWN_WINDOW)],
], ids=["unknown window", "no handle", "handle not a number", "handle beyond 32 bits"])
def test_an_unknown_window_or_no_handle_ends_the_program_with_nothing_shown(start, map_watch, args):
    program = start(*args)
    assert program.ended() == 0
    assert program.stderr() == ""
    assert map_watch.others() == [], "windows mapped"


def test_destroying_the_host_window_ends_the_preview(preview):
    preview.host.destroy_window()
    assert preview.ended() == 0
    assert preview.stderr() == ""
    assert preview.host.alive(), "the host process should have outlived its window"


def test_killing_the_host_process_ends_the_preview(preview):
    preview.host.kill()
    assert preview.ended() == 0


def test_a_close_request_closes_the_preview_and_the_program_ends(preview):
    preview.host.ask_to_close()
    assert preview.ended() == 0
    assert preview.stderr() == ""


def test_clicks_keys_and_moves_on_the_preview_change_nothing(xserver, preview):
    wait_for_picture(xserver, preview.window, HOST_SIZE)
    before = area(xserver, preview.window)
    x, y, width, height = xserver.geometry(preview.window)
    xserver.xdotool("mousemove", x + width // 2, y + height // 2)
    for button in (1, 2, 3):
        xserver.xdotool("click", button)
    xserver.xdotool("click", "--repeat", 2, 1)
    for key in ("Escape", "Return", "space", "a", "alt+F4"):
        xserver.xdotool("key", key)
    xserver.xdotool("mousemove", x + 5, y + 5)
    xserver.xdotool("mousemove", x + width - 5, y + height - 5)
    # The window inside the host is Qt's own: it answers the ping in turn
    # with the input sent to it.
    assert quiet(xserver, preview, preview.window), "input ended the preview"
    assert child_of(xserver, preview.host.window) == preview.window and viewable(xserver, preview.window)
    assert differs(area(xserver, preview.window), before) == 0, "input changed the picture"


def test_the_x_server_going_away_ends_the_preview(xserver, preview):
    xserver.process.kill()
    xserver.process.wait(timeout=10)
    preview.ended()


def peak_memory_kb(program):
    """The most memory the running program has held (VmHWM)."""
    with open(f"/proc/{program.process.pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM for the program")


@pytest.mark.parametrize("how", ["area opened so", "area grown", "preview window grown"])
def test_a_host_that_makes_the_preview_the_largest_size_gets_a_window_of_the_screens_size(xserver, host, start_inside,
                                                                                         how):
    """Whatever the host makes that large, its area or the preview's own
    window, the program holds and paints no more than a screen's worth."""
    usual = (200, 150)
    pane = host(LARGEST_AREA if how == "area opened so" else usual)
    program, window = start_inside(pane, "/p", str(pane.window))
    if how != "area opened so":
        wait_for_picture(xserver, window, usual)
        xserver.xdotool("windowsize", pane.window if how == "area grown" else window, *LARGEST_AREA)
    if how != "preview window grown":
        wait_for("the host's area at the largest size", lambda: xserver.geometry(pane.window)[2:] == LARGEST_AREA)
    wait_for("the preview at the screen's size", lambda: xserver.geometry(window)[2:] == xserver.size)
    xserver.ping(window)
    wait_for_picture(xserver, window, xserver.size)
    left, top, _, _ = xserver.geometry(pane.window)
    seen = xserver.screenshot().crop((left, top, *xserver.size))
    assert HOST_COLOUR not in {colour for _, colour in seen.getcolors(seen.width * seen.height)}, \
        "the host's area shows on the screen beside the preview"
    assert peak_memory_kb(program) < PEAK_MEMORY_LIMIT_KB
    pane.kill()
    assert program.ended() == 0


def test_the_root_window_is_refused_as_a_window_that_does_not_exist(xserver, start, map_watch):
    program = start("/p", str(root_window(xserver)))
    assert program.ended() == 0
    assert program.stderr() == ""
    assert map_watch.others() == [], "windows mapped"


@pytest.mark.parametrize("which", ["frame", "check window"])
def test_the_window_managers_windows_are_refused_as_windows_that_do_not_exist(xserver, window_manager, host,
                                                                               start, which):
    pane = host(HOST_SIZE)
    frame = wait_for("the window manager to frame the host's window", lambda: frame_of(xserver, pane.window))
    program = start("/p", str(frame if which == "frame" else window_manager.check_window))
    assert program.ended() == 0
    assert program.stderr() == ""


def test_under_a_window_manager_a_framed_host_window_gets_the_preview(xserver, window_manager, host, start_inside):
    pane = host(HOST_SIZE)
    wait_for("the window manager to frame the host's window", lambda: frame_of(xserver, pane.window))
    program, window = start_inside(pane, "/p", str(pane.window))
    wait_for_picture(xserver, window, HOST_SIZE)
    pane.kill()
    assert program.ended() == 0
