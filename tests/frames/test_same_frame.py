"""The same scene drawn by each front end's own drawing code gives the same
frame: the Qt painter (offscreen), the X server (an Xvfb) and the Win32
canvas (under Wine) each draw the show after the same ticks from the start
and the same caption changes, and write the picture box as a PNG with the
caption's box beside it. Outside the caption's box, where each system sets
the text its own way, the frames are the same to the pixel at every scale:
every front end draws what the core's scene composes, from the same decoded
pictures resampled by the core. The frames and their differences stay in
KORIMBO_FRAMES for a look when a comparison fails."""

import json
import os
import subprocess
import sys

import pytest
from PIL import Image, ImageChops, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "linux", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "windows", "e2e"))

import wine  # noqa: E402 - the Windows tests' Wine prefix, found through the path above
from harness import XServer  # noqa: E402

LINUX_TESTS = os.environ.get("KORIMBO_LINUX_TESTS", "")
WINDOWS_TESTS = os.path.join(wine.BUILD, "tests", "korimbo_windows_tests.exe")
FRAMES = os.environ.get("KORIMBO_FRAMES", "")
LARGE_OFFSCREEN = os.path.join(HERE, "..", "linux", "unit", "LargeScreen.json")
# Past the first background change, with the satellite on its way up, and
# three captions on.
TICKS = 250
CAPTIONS = 3
# Large enough for the picture box at twice the scale.
X_SCREEN = (2560, 1440)
# A whole run of a frame writer, which starts a toolkit or Wine.
RUN_TIMEOUT = 120
SCALES = ("1", "1.5", "2")


def frame_env(path, scale):
    return {"KORIMBO_FRAME_FILE": path, "KORIMBO_FRAME_SCALE": scale, "KORIMBO_FRAME_TICKS": str(TICKS),
            "KORIMBO_FRAME_CAPTIONS": str(CAPTIONS)}


def run_writer(command, env, output):
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=RUN_TIMEOUT)
    assert done.returncode == 0 and os.path.exists(output), \
        f"{command[0]} wrote no frame ({done.returncode}):\n{done.stdout[-3000:]}\n{done.stderr[-3000:]}"


@pytest.fixture(scope="module")
def xserver():
    server = XServer(*X_SCREEN)
    yield server
    server.close()


@pytest.fixture(scope="module")
def desktop():
    session = wine.WineDesktop()
    yield session
    session.close()


def qt_frame(scale, _xserver, _desktop):
    path = os.path.join(FRAMES, f"qt-painter-{scale}.png")
    env = dict(os.environ, QT_QPA_PLATFORM=f"offscreen:configfile={LARGE_OFFSCREEN}", QT_SCALE_FACTOR=scale,
               **frame_env(path, scale))
    run_writer([LINUX_TESTS, "--gtest_filter=SceneFrame.*"], env, path)
    return path


def x_server_frame(scale, xserver, _desktop):
    path = os.path.join(FRAMES, f"x-server-{scale}.png")
    env = dict(xserver.env(QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale), **frame_env(path, scale))
    run_writer([LINUX_TESTS, "--gtest_filter=SceneFrame.*"], env, path)
    return path


def win32_frame(scale, _xserver, desktop):
    path = os.path.join(FRAMES, f"win32-{scale}.png")
    bitmap = os.path.join(FRAMES, f"win32-{scale}.bmp")
    env = dict(desktop.env(), **frame_env(wine.windows_path(bitmap), scale))
    run_writer(["wine", WINDOWS_TESTS, "--gtest_filter=SceneFrame.*"], env, bitmap)
    Image.open(bitmap).convert("RGB").save(path)
    os.replace(bitmap + ".json", path + ".json")
    return path


WRITERS = {"qt-painter": qt_frame, "x-server": x_server_frame, "win32": win32_frame}


def caption_box(path):
    with open(path + ".json") as sidecar:
        return tuple(json.load(sidecar)["caption"])


def difference_outside(left, right, caption):
    """The per-channel difference of two frames, the caption's box blacked."""
    difference = ImageChops.difference(left, right)
    x, y, width, height = caption
    ImageDraw.Draw(difference).rectangle((x, y, x + width - 1, y + height - 1), fill=(0, 0, 0))
    return difference


@pytest.mark.parametrize("scale", SCALES)
def test_every_front_end_draws_the_same_frame(scale, xserver, desktop):
    if not (os.access(LINUX_TESTS, os.X_OK) and os.access(WINDOWS_TESTS, os.R_OK) and FRAMES):
        pytest.fail("KORIMBO_LINUX_TESTS, KORIMBO_WINDOWS_BUILD and KORIMBO_FRAMES name the tests and the frames")
    os.makedirs(FRAMES, exist_ok=True)
    paths = {name: writer(scale, xserver, desktop) for name, writer in WRITERS.items()}
    frames = {name: Image.open(path).convert("RGB") for name, path in paths.items()}
    captions = {name: caption_box(path) for name, path in paths.items()}
    reference = "qt-painter"
    for name, frame in frames.items():
        assert frame.size == frames[reference].size, f"{name}'s picture box: {frame.size}"
        assert captions[name] == captions[reference], f"{name}'s caption box: {captions[name]}"
    for name, frame in frames.items():
        if name == reference:
            continue
        difference = difference_outside(frames[reference], frame, captions[reference])
        difference.save(os.path.join(FRAMES, f"difference-{reference}-{name}-{scale}.png"))
        assert difference.getbbox() is None, f"{name} differs from {reference} within {difference.getbbox()}"
