"""The show of Korimbo.scr at the primary monitor's resolution, under Wine:
the picture scaled by dots per inch / 96 and centred, and whole after the
background has changed. Wine takes the resolution from the user's
LogPixels (HKCU\\Control Panel\\Desktop) as each program starts; the screen
is large enough for the picture at 200 %. Each resolution has a Wine
desktop of its own, which the tests at that resolution share."""

import pytest
from PIL import Image, ImageChops, ImageStat

import wine
from harness import wait_for
from scene import BACKGROUNDS, SAME_PICTURE, background_shown, rows_of_the_previous_background

SCREEN = (2560, 1440)
RESOLUTIONS = (96, 120, 144, 192)
BASE_DPI = 96
PICTURE_SIZE = (800, 600)
# The part of the picture left of the satellite's strip and the caption:
# compared whole, it shows whether the picture has its width.
LEFT_OF_SATELLITE = 650
# A device pixel either way: the box's corner and its border are each
# rounded to whole device pixels.
ROUNDING = 1


@pytest.fixture(scope="module", params=RESOLUTIONS, ids=lambda dpi: f"{dpi}dpi")
def desktop(request):
    """Takes the place of the run's desktop for this module's tests."""
    session = wine.WineDesktop(*SCREEN)
    try:
        session.reg("add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                    str(request.param), "/f")
    except BaseException:
        session.close()
        raise
    session.scale = request.param / BASE_DPI
    yield session
    session.close()


def picture_on(shot):
    """(left, top, bottom) of the picture on the screen, bottom excluded:
    the margin and the box's border are black, the picture's left, top and
    bottom edges are not; its right edge is, in every background. None while
    the screen is all black."""
    bounds = shot.getbbox()
    return (bounds[0], bounds[1], bounds[3]) if bounds else None


def scaled_backgrounds(size):
    """The backgrounds at `size`, resampled with a tent filter as the program
    does."""
    return [background.resize(size, Image.BILINEAR) for background in BACKGROUNDS]


def difference(part, background):
    return sum(ImageStat.Stat(ImageChops.difference(part, background)).mean) / 3


@pytest.fixture
def show(xserver, start):
    """The show at the desktop's scale with its picture on the screen, and
    where that stands: (left, top) and the picture's size in device pixels
    as the screen shows it."""
    xserver.xdotool("mousemove", 5, 5)
    program = start("/s")
    program.window = program.wait_for_window("Korimbo")
    seen = [None]

    def settled():
        """The picture where the last screenshot had it too."""
        previous, seen[0] = seen[0], picture_on(xserver.screenshot())
        return seen[0] if seen[0] and seen[0] == previous else None

    return program, wait_for("the picture on the screen", settled)


def test_the_picture_is_scaled_and_centred(desktop, xserver, show):
    program, (left, top, bottom) = show
    scale = desktop.scale
    width, height = (round(side * scale) for side in PICTURE_SIZE)
    assert xserver.geometry(program.window) == (0, 0, *SCREEN)
    assert abs((bottom - top) - height) <= ROUNDING, f"the picture is {bottom - top} pixels high at {scale:g}"
    assert abs(top - (SCREEN[1] - height) / 2) <= ROUNDING, f"not centred from top to bottom: {top} above, " \
                                                            f"{SCREEN[1] - bottom} below"
    assert abs(left - (SCREEN[0] - width) / 2) <= ROUNDING, f"not centred across: {left} to its left"
    shot = xserver.screenshot()
    seen = shot.crop((left, top, left + round(LEFT_OF_SATELLITE * scale), top + height))
    best = min(difference(seen, background.crop((0, 0, *seen.size)))
               for background in scaled_backgrounds((width, height)))
    assert best < SAME_PICTURE, f"no background at {width}x{height} on the screen (mean difference {best:.1f})"


def test_after_two_background_changes_the_whole_picture_is_the_new_one(desktop, xserver, show):
    _, (left, top, _) = show
    scale = desktop.scale
    size = tuple(round(side * scale) for side in PICTURE_SIZE)
    backgrounds = scaled_backgrounds(size)

    # The screenshot that shows the third background is the one looked at:
    # the next change may come before another is taken.
    shots = []

    def third_shown():
        shots[:] = [xserver.screenshot()]
        return background_shown(shots[-1], (left, top), backgrounds, scale) == 2

    wait_for("the third background", third_shown, timeout=60)
    shot = shots[-1]
    assert not rows_of_the_previous_background(shot, (left, top), backgrounds, scale, 1, 2), \
        "rows of the second background are left on the screen"
