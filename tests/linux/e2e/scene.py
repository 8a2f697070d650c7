"""The show's picture as the screen shows it: the six backgrounds, how far a
part of a screenshot is from the one it matches best, where the satellite
stands, and at a scale factor which background a screenshot shows and which
of its rows another one fits better."""

import math
import os

from PIL import Image, ImageChops, ImageStat

from harness import close_to, wait_for

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets")
BACKGROUNDS = [Image.open(os.path.join(ASSETS, f"Tavik{i}.jpg")).convert("RGB") for i in range(6)]
SATELLITE = Image.open(os.path.join(ASSETS, "Satellite.bmp")).convert("L")
# The satellite's left edge in the picture's own pixels; its top moves.
SATELLITE_LEFT = 661
PICTURE_SIZE = (800, 600)
# Left part of the picture: no beam, satellite or caption is drawn there.
CLEAR_PART = (0, 0, 250, 600)
# The picture's own pixels on a 1024x768 screen, past its one-pixel frame.
PICTURE_ORIGIN = (112, 84)
# The caption on a 1024x768 screen, and its colour once the show is activated.
CAPTION_BOX = (PICTURE_ORIGIN[0] + 559, PICTURE_ORIGIN[1] + 565, PICTURE_ORIGIN[0] + 790, PICTURE_ORIGIN[1] + 590)
CAPTION_YELLOW = (255, 222, 49)
# The mean difference below which a part of the screen shows a background.
SAME_PICTURE = 6
# A row of the picture on the screen shows a background when its mean grey
# difference from it is below this, and not when above.
DISTINCT_ROW = 10
# How many times better one background must fit a row than another.
FAR_BETTER = 4


# The picture box, the picture in a one-pixel frame, in twips; a pixel is
# 15 twips.
BOX_TWIPS = (12030, 9030)
TWIPS_PER_PIXEL = 15
FRAME = 1
# Right of where the satellite swings, from this column of the picture box
# on, the backgrounds are black: no channel of theirs is above DARK there.
DARK_FROM = 798
DARK = 16


def _nearest(value):
    """Halves up, as the program rounds a position to a device pixel."""
    return math.floor(value + 0.5)


def scaled_picture(size):
    """Where the picture shows in a host's window of `size` smaller than the
    picture box: the scene is laid out at the scale that fits the box into
    the window, centred in an area that much larger, every part at the
    device pixel its twips round to; the box keeps its size at the scale,
    its border a device pixel. Returns the scale, the box's top-left corner
    in device pixels and the device pixels of the picture's own, as (left,
    top, right, bottom), right and bottom excluded."""
    box_pixels = [twips // TWIPS_PER_PIXEL for twips in BOX_TWIPS]
    scale = min(1.0, size[0] / box_pixels[0], size[1] / box_pixels[1])
    laid_out = [math.ceil(side / scale) for side in size]
    corner = [_nearest((side * TWIPS_PER_PIXEL - twips) / 2 * scale / TWIPS_PER_PIXEL)
              for side, twips in zip(laid_out, BOX_TWIPS)]
    box = [_nearest(pixels * scale) for pixels in box_pixels]
    picture = (corner[0] + FRAME, corner[1] + FRAME, corner[0] + box[0] - FRAME, corner[1] + box[1] - FRAME)
    return scale, tuple(corner), picture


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
             lambda: best_background_difference(xserver.screenshot(), picture_origin) < SAME_PICTURE)


def _row_means(image):
    """The mean grey of each row: a profile that finds a picture's height
    cheaply."""
    return list(image.convert("L").resize((1, image.height), Image.BOX).getdata())


_SATELLITE_ROWS = _row_means(SATELLITE)


def background_and_satellite(xserver, picture_origin=PICTURE_ORIGIN):
    """(index of the background on the screen, the satellite's top in the
    picture's pixels), read from two small parts of the screen; None while
    no background is there."""
    x, y = picture_origin
    left, top, right, bottom = CLEAR_PART
    clear = xserver.grab((x + left, y + top, x + right, y + bottom))
    differences = [sum(ImageStat.Stat(ImageChops.difference(clear, background.crop(CLEAR_PART))).mean) / 3
                   for background in BACKGROUNDS]
    index = min(range(len(BACKGROUNDS)), key=differences.__getitem__)
    if differences[index] >= SAME_PICTURE:
        return None
    strip = _row_means(xserver.grab((x + SATELLITE_LEFT, y, x + SATELLITE_LEFT + SATELLITE.width,
                                     y + PICTURE_SIZE[1])))
    height = len(_SATELLITE_ROWS)
    satellite_top = min(range(len(strip) - height + 1), key=lambda top: sum(
        abs(seen - wanted) for seen, wanted in zip(strip[top:top + height], _SATELLITE_ROWS)))
    return index, satellite_top


def yellow_caption_pixels(shot):
    """How many pixels of the caption on a 1024x768 screenshot are in the
    colour that activation gives it."""
    return sum(1 for pixel in shot.crop(CAPTION_BOX).getdata() if close_to(pixel, CAPTION_YELLOW, 40))


def scaled(scale):
    """The six backgrounds as a screen scaled by `scale` (1 or more) shows
    them: resampled bilinearly, each pixel weighing the four pictures'
    pixels around its centre, as the program does."""
    return [background.resize((round(background.width * scale), round(background.height * scale)), Image.BILINEAR)
            for background in BACKGROUNDS]


def clear_part(picture, scale):
    """The clear part of a picture, or of a screenshot cropped to one, at `scale`."""
    return picture.crop(tuple(round(edge * scale) for edge in CLEAR_PART))


def background_shown(shot, picture_origin, backgrounds, scale):
    """The index of the background among `backgrounds` (as `scaled(scale)`
    makes them) that the clear part of the picture on the screen shows, or
    None; `picture_origin` is the device pixel where the picture starts."""
    x, y = picture_origin
    seen = clear_part(shot.crop((x, y, x + backgrounds[0].width, y + backgrounds[0].height)), scale)
    differences = [sum(ImageStat.Stat(ImageChops.difference(seen, clear_part(background, scale))).mean) / 3
                   for background in backgrounds]
    best = min(range(len(backgrounds)), key=differences.__getitem__)
    return best if differences[best] < SAME_PICTURE else None


def rows_of_the_previous_background(shot, picture_origin, backgrounds, scale, previous, current):
    """Screen rows of the picture's clear part that show background
    `previous`, not `current`, the one shown, which it fits far worse: rows
    left over from before the background changed. A row where the two
    backgrounds look alike tells nothing and is never counted."""
    x, y = picture_origin
    seen = clear_part(shot.crop((x, y, x + backgrounds[0].width, y + backgrounds[0].height)), scale)
    against = [ImageChops.difference(seen, clear_part(backgrounds[index], scale)).convert("L")
               for index in (previous, current)]
    top = y + round(CLEAR_PART[1] * scale)
    rows = []
    for row in range(seen.height):
        from_previous, from_current = (ImageStat.Stat(difference.crop((0, row, seen.width, row + 1))).mean[0]
                                       for difference in against)
        if from_previous < DISTINCT_ROW < from_current and from_previous * FAR_BETTER < from_current:
            rows.append(top + row)
    return rows
