#!/usr/bin/python3
"""Writes the README's pictures into OUT_DIR (docs/screenshots/): the show at
1024x768 and the settings dialog of both programs, and the show scaled into
a 200x150 host's pane, as a settings program previews a saver. Each program
runs on an Xvfb of its own (Korimbo.scr in a fresh Wine prefix on it) and
is pictured at its first whole frame: the first background, the caption in
the colour the running show gives it, and for a dialog the link drawn and
nothing left to paint. The satellite stands wherever it was then.

Usage: /usr/bin/python3 scripts/make_screenshots.py LINUX_BUILD WINDOWS_BUILD OUT_DIR
scripts/make_screenshots.sh builds both programs, then runs this."""

import argparse
import os
import shutil
import sys
import tempfile

from PIL import ImageChops, ImageStat
from Xlib import X
from Xlib import display as xdisplay

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests")
sys.path.insert(0, os.path.join(TESTS, "linux", "e2e"))
sys.path.insert(0, os.path.join(TESTS, "windows", "e2e"))
from harness import Korimbo, XServer, close_to, wait_for  # noqa: E402 - the tests' own, found through the path above
from host_window import area, window_inside  # noqa: E402
from scene import (BACKGROUNDS, CAPTION_BOX, CAPTION_YELLOW, CLEAR_PART, PICTURE_ORIGIN, PICTURE_SIZE,  # noqa: E402
                   SAME_PICTURE, scaled_picture, yellow_caption_pixels)

SCREEN = (1024, 768)
PANE = (200, 150)
TITLE = "Korimbo Screensaver - Options"
MUSIC_OFF = "[Korimbo Screensaver\\Options]\nMusic=0\n"
WINDOWS_OPTIONS = r"HKCU\Software\Korimbo Screensaver\Options"
FILES = {
    "linux show": "show-1024x768.png",
    "linux dialog": "config-dialog.png",
    "linux pane": "hosted-pane-200x150.png",
    "windows show": "show-1024x768-windows.png",
    "windows dialog": "config-dialog-windows.png",
}
# A fresh Wine prefix and its desktop take their time on a busy machine.
FIRST_FRAME_TIMEOUT = 60.0
# The caption in its show colour at full size, and scaled into the pane,
# where its letters are a few pixels high and blend with the dark sky: a
# pixel there has the colour's hue at a lower brightness.
CAPTION_PIXELS = 30
PANE_CAPTION_PIXELS = 10
PANE_CAPTION_LEAST_RED = 48
PANE_CAPTION_TOLERANCE = 40
# The mean difference below which the pane's picture shows a background.
SCALED_SCENE = 12
# The dialog's link, in a blue that nothing else of the dialog has: a
# dialog without it is not painted yet.
LINK_BLUE = (0, 0, 255)
LINK_PIXELS = 20
LINK_TOLERANCE = 8


def mean_difference(seen, expected):
    return sum(ImageStat.Stat(ImageChops.difference(seen, expected)).mean) / 3


def shows_first_background(shot, picture_box):
    """Whether the picture at `picture_box` of a screenshot shows the first
    background, at whatever scale it is drawn; the satellite's side of it,
    where the beams and the caption cross, is left out."""
    left, top, right, bottom = picture_box
    size = (right - left, bottom - top)
    clear = (0, 0, size[0] * CLEAR_PART[2] // PICTURE_SIZE[0], size[1])
    differences = [mean_difference(shot.crop(picture_box).crop(clear), background.resize(size).crop(clear))
                   for background in BACKGROUNDS]
    best = min(range(len(BACKGROUNDS)), key=differences.__getitem__)
    return best == 0 and differences[best] < (SAME_PICTURE if size == PICTURE_SIZE else SCALED_SCENE)


def full_show_frame(shot):
    origin_x, origin_y = PICTURE_ORIGIN
    picture = (origin_x, origin_y, origin_x + PICTURE_SIZE[0], origin_y + PICTURE_SIZE[1])
    return shows_first_background(shot, picture) and yellow_caption_pixels(shot) > CAPTION_PIXELS


def in_caption_hue(pixel):
    red = pixel[0]
    return red >= PANE_CAPTION_LEAST_RED and close_to([channel * 255 / red for channel in pixel], CAPTION_YELLOW,
                                                      PANE_CAPTION_TOLERANCE)


def pane_show_frame(shot):
    scale, _, picture = scaled_picture(PANE)
    # The caption's box, moved with the picture and scaled as it is.
    caption = tuple(round(corner + (edge - origin) * scale) for corner, edge, origin in
                    zip(picture[:2] * 2, CAPTION_BOX, PICTURE_ORIGIN * 2))
    yellow = sum(1 for pixel in shot.crop(caption).getdata() if in_caption_hue(pixel))
    return shows_first_background(shot, picture) and yellow >= PANE_CAPTION_PIXELS


def dialog_painted(shots):
    """A function that says whether the dialog's picture is whole: the link
    drawn, and the same picture twice running, so that nothing was still
    being painted in between. `shots` takes the window's picture."""
    previous = None

    def painted():
        nonlocal previous
        shot = shots()
        links = sum(1 for pixel in shot.getdata() if close_to(pixel, LINK_BLUE, LINK_TOLERANCE))
        whole = links > LINK_PIXELS and previous is not None and not ImageChops.difference(shot, previous).getbbox()
        previous = shot
        return shot if whole else None
    return painted


def first(what, shots, fits, running):
    """The first picture from `shots` that `fits`, taken while the program
    still runs (`running`)."""
    def taken():
        if not running():
            raise RuntimeError(f"the program ended before {what}")
        shot = shots()
        return shot if fits(shot) else None
    return wait_for(what, taken, timeout=FIRST_FRAME_TIMEOUT)


def save(shot, out_dir, name):
    """Writes a picture. optimize only packs the bytes more tightly; no time
    stamp or text goes in, so the same picture gives the same file."""
    path = os.path.join(out_dir, FILES[name])
    shot.save(path, optimize=True)
    print(f"{name}: {path}", flush=True)


class Pane:
    """A 200x150 window at the screen's top-left corner, held by a connection
    of ours, for the program to draw in as a settings program's preview
    pane holds a saver."""

    def __init__(self, xserver):
        self.connection = xdisplay.Display(xserver.display)
        screen = self.connection.screen()
        pane = screen.root.create_window(0, 0, *PANE, 0, X.CopyFromParent, X.InputOutput, X.CopyFromParent,
                                         background_pixel=screen.black_pixel)
        pane.map()
        self.connection.sync()
        self.window = pane.id

    def close(self):
        self.connection.close()


def linux_pictures(korimbo, out_dir):
    xserver = XServer(*SCREEN)
    settings = tempfile.mkdtemp(prefix="korimbo-screenshots-")
    programs = []

    def started(*args, **kwargs):
        programs.append(Korimbo(xserver, *args, executable=korimbo, **kwargs))
        return programs[-1]

    try:
        with open(os.path.join(settings, "korimbo.ini"), "w") as ini:
            ini.write(MUSIC_OFF)

        show = started("/s", config_home=settings)
        save(first("the show's first frame", xserver.screenshot, full_show_frame, show.alive), out_dir, "linux show")
        show.stop()

        # The dialog with no settings file shows what a user meets first.
        dialog = started("/c")
        window = dialog.wait_for_window(TITLE, timeout=FIRST_FRAME_TIMEOUT)
        save(wait_for("the dialog painted", dialog_painted(lambda: area(xserver, window)),
                      timeout=FIRST_FRAME_TIMEOUT), out_dir, "linux dialog")
        dialog.stop()

        pane = Pane(xserver)
        try:
            hosted = started("--window-id", str(pane.window), "--no-music")
            inside = window_inside(xserver, hosted, pane)
            save(first("the show's first frame in the pane", lambda: area(xserver, inside), pane_show_frame,
                       hosted.alive), out_dir, "linux pane")
            hosted.stop()
        finally:
            pane.close()
    finally:
        for program in programs:
            program.stop()
        shutil.rmtree(settings, ignore_errors=True)
        xserver.close()


def windows_pictures(windows_build, out_dir):
    # The Windows tests' module names its files from the build tree that the
    # environment gives as it loads.
    os.environ["KORIMBO_WINDOWS_BUILD"] = windows_build
    import wine  # noqa: E402 - found through the path above

    desktop = wine.WineDesktop(*SCREEN)
    programs = []

    def started(*args):
        programs.append(wine.Scr(desktop, *args))
        return programs[-1]

    try:
        # The dialog in a fresh prefix shows what a user meets first.
        dialog = started("/c")
        window = dialog.wait_for_window(TITLE, timeout=FIRST_FRAME_TIMEOUT)
        save(wait_for("the dialog painted", dialog_painted(lambda: area(desktop.xserver, window)),
                      timeout=FIRST_FRAME_TIMEOUT), out_dir, "windows dialog")
        dialog.stop()

        desktop.reg("add", WINDOWS_OPTIONS, "/v", "Music", "/d", "0", "/f")
        show = started("/s")
        save(first("the show's first frame", desktop.xserver.screenshot, full_show_frame, show.alive), out_dir,
             "windows show")
        show.stop()
    finally:
        for program in programs:
            program.stop()
        desktop.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("linux_build")
    parser.add_argument("windows_build")
    parser.add_argument("out_dir")
    args = parser.parse_args()
    korimbo = os.path.abspath(os.path.join(args.linux_build, "korimbo"))
    windows_build = os.path.abspath(args.windows_build)
    for program in (korimbo, os.path.join(windows_build, "Korimbo.scr")):
        if not os.access(program, os.R_OK):
            sys.exit(f"{program} is missing: build it first (scripts/make_screenshots.sh does)")
    os.makedirs(args.out_dir, exist_ok=True)
    linux_pictures(korimbo, args.out_dir)
    windows_pictures(windows_build, args.out_dir)


if __name__ == "__main__":
    main()
