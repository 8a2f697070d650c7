"""The show's picture as the screen shows it: the six backgrounds, and how
far a part of a screenshot is from the one it matches best."""

import os

from PIL import Image, ImageChops, ImageStat

from harness import wait_for

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
BACKGROUNDS = [Image.open(os.path.join(ASSETS, f"Tavik{i}.jpg")).convert("RGB") for i in range(6)]
# Left part of the picture: no beam, satellite or caption is drawn there.
CLEAR_PART = (0, 0, 250, 600)
# The picture's own pixels on a 1024x768 screen, past its one-pixel frame.
PICTURE_ORIGIN = (112, 84)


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
    wait_for(f"a background on the screen at {picture_origin}",
             lambda: best_background_difference(xserver.screenshot(), picture_origin) < 6)
