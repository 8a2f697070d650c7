#!/usr/bin/python3
"""Faults while the program runs: a host or a user stopping it with a
signal, and the X server going away under it."""

import os
import signal
import time

import harness
import hostile
from hostile import Program

TITLE = "Korimbo Screensaver - Options"
# The pointer sits here, over the show, while it runs.
POINTER_AT = (5, 5)
LOST_DISPLAY = "The X11 connection broke (error 1). Did the X11 server die?"


def test_end_signals_end_the_show_and_the_dialog_cleanly(xserver):
    """SIGTERM and SIGINT are how a screen-saver host or a user stops the
    program, SIGHUP how a closing terminal does: each ends it as its own
    end does, with status 0, the pointer back and nothing stored."""
    failures = []
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        for mode in ("/s", "/c"):
            name = f"{signal.Signals(number).name} during {mode}"
            xserver.xdotool("mousemove", *POINTER_AT)
            program = Program(xserver, mode)
            try:
                program.wait_for_own_window()
                if mode == "/s":
                    assert harness.wait_until(lambda: not hostile.pointer_visible(xserver.display)), \
                        "the show does not hide the pointer"
                program.process.send_signal(number)
                assert program.ended() == 0, program.stderr()
                hostile.assert_no_sanitizer_report(program.stderr())
                assert hostile.pointer_visible(xserver.display), "the pointer stays hidden"
                assert not os.path.exists(os.path.join(program.home, "config")), "a setting was stored"
            except AssertionError as failure:
                failures.append(f"{name}: {failure}")
            finally:
                program.stop()
    assert not failures, "\n".join(failures)


def test_the_program_ends_when_the_x_server_goes(xserver):
    """Each mode in an X server of its own, which then dies: the program ends
    within the deadline, with the toolkit's one line and status 1, and without
    a crash on the way out."""
    failures = []
    for mode in (("/s",), ("/c",)):
        own = harness.XServer()
        program = Program(own, *mode)
        try:
            program.wait_for_own_window()
            # Let the show run a little: music and timers are going.
            time.sleep(1)
            own.process.kill()
            own.process.wait(timeout=10)
            assert program.ended() == 1, program.stderr()
            hostile.assert_no_sanitizer_report(program.stderr())
            said = [line for line in hostile.lines(program.stderr()) if not line.startswith("korimbo: music:")]
            assert said == [LOST_DISPLAY], said
        except AssertionError as failure:
            failures.append(f"{mode[0]}: {failure}")
        finally:
            program.stop()
            own.close()
    assert not failures, "\n".join(failures)


if __name__ == "__main__":
    harness.run(dict(globals()))
