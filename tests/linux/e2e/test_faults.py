"""Faults while the program runs: a host or a user stopping it with a
signal, and the X server going away under it."""

import os
import signal

import pytest

import hostile
from harness import lines, wait_for
from scene import PICTURE_ORIGIN, wait_for_picture

# The pointer sits here, over the show, while it runs.
POINTER_AT = (5, 5)
LOST_DISPLAY = "The X11 connection broke (error 1). Did the X11 server die?"
MUSIC = "korimbo: music:"
MODES = ["/s", "/c"]
# How a screen-saver host or a user stops the program, and how a closing
# terminal does.
END_SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP]


def running(xserver, program, mode):
    """Returns once the program is well under way: its window up and its
    events read; the show's picture drawn and its music taken as well."""
    window = program.wait_for_own_window()
    if mode == "/s":
        wait_for_picture(xserver, PICTURE_ORIGIN)
        assert program.holds_music(), "the show plays no music"
    xserver.ping(window)


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("number", END_SIGNALS, ids=lambda number: number.name)
def test_end_signals_end_the_show_and_the_dialog_cleanly(xserver, start, number, mode):
    """Each ends the program as its own end does: status 0, the pointer back
    and nothing stored."""
    xserver.xdotool("mousemove", *POINTER_AT)
    program = start(mode)
    running(xserver, program, mode)
    if mode == "/s":
        wait_for("the show to hide the pointer", lambda: not hostile.pointer_visible(xserver.display))
    program.process.send_signal(number)
    assert program.ended() == 0, program.stderr()
    hostile.assert_no_sanitizer_report(program.stderr())
    wait_for("the pointer to show again", lambda: hostile.pointer_visible(xserver.display))
    assert not os.path.exists(program.config_home), "a setting was stored"


@pytest.mark.parametrize("mode", MODES)
def test_the_program_ends_when_the_x_server_goes(xserver, start, mode):
    """The program ends with the toolkit's one line and status 1, and without
    a crash on the way out."""
    program = start(mode)
    running(xserver, program, mode)
    xserver.process.kill()
    xserver.process.wait(timeout=10)
    assert program.ended() == 1, program.stderr()
    hostile.assert_no_sanitizer_report(program.stderr())
    said = [line for line in lines(program.stderr()) if not line.startswith(MUSIC)]
    assert said == [LOST_DISPLAY], said
