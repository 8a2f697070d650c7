"""The program on a Wayland compositor: the show and the dialog through Qt's
Wayland platform, the modes that draw in another program's window through
X11 (XWayland), since their window ids are X11 ids."""

import pytest
from PIL import ImageChops

from harness import wait_for
from scene import PICTURE_ORIGIN, wait_for_picture, yellow_caption_pixels
from wayland import OUTPUT_SIZE, Weston

WIDTH, HEIGHT = OUTPUT_SIZE
pytestmark = pytest.mark.screen(2 * WIDTH, HEIGHT)


@pytest.fixture
def weston(xserver):
    compositor = Weston(xserver)
    yield compositor
    compositor.close()


def test_the_show_covers_both_outputs_and_ends_on_a_key(xserver, weston, start):
    show = start("/s", env=weston.client_env(), unset=["DISPLAY"])
    wait_for_picture(xserver, PICTURE_ORIGIN)
    shot = xserver.screenshot()
    right = shot.crop((WIDTH, 0, 2 * WIDTH, HEIGHT))
    assert right.getextrema() == ((0, 0), (0, 0), (0, 0)), "the second output is not black"
    # The compositor never activates the window: the show activated itself.
    assert yellow_caption_pixels(shot) > 30, "the caption is not in its activation colour"
    xserver.xdotool("mousemove", WIDTH // 2, HEIGHT // 2)
    xserver.xdotool("key", "a")
    assert show.ended() == 0


def test_the_dialog_opens_and_takes_its_keys(xserver, weston, start):
    desktop = xserver.screenshot()
    dialog = start("/c", env=weston.client_env(), unset=["DISPLAY"])
    wait_for("the dialog", lambda: ImageChops.difference(desktop, xserver.screenshot()).getbbox())
    xserver.xdotool("key", "Return")
    assert dialog.ended() == 0
    with open(dialog.settings_path) as stored:
        assert "Music=" in stored.read()


@pytest.mark.parametrize("mode", [["/p"], ["--window-id"]], ids=["preview", "show in a window"])
def test_another_programs_window_is_reached_through_x11(xserver, weston, host, start_inside, mode):
    pane = host((200, 150))
    program, _ = start_inside(pane, *mode, str(pane.window), env=weston.client_env())
    assert program.alive()
