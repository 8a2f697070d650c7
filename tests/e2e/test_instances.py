#!/usr/bin/python3
"""One show per user: shows started together make exactly one, and a show
killed outright leaves nothing that stops the next."""

import os
import signal
import subprocess

import harness
import hostile
from hostile import Program

TOGETHER = 20


def visible_windows(xserver, program):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid)],
                           env=xserver.env(), capture_output=True, text=True, timeout=30).stdout
    return found.split()


def test_twenty_shows_started_at_once_make_one(xserver):
    first = Program(xserver, "/s")
    same_user = {"XDG_RUNTIME_DIR": os.path.join(first.home, "runtime")}
    shows = [first] + [Program(xserver, "/s", env=same_user) for _ in range(TOGETHER - 1)]
    try:
        def settled():
            return sum(show.alive() for show in shows) <= 1
        assert harness.wait_until(settled, timeout=hostile.ENDS_AT_ONCE * 3), \
            f"{sum(show.alive() for show in shows)} shows still running"
        running = [show for show in shows if show.alive()]
        assert len(running) == 1, f"{len(running)} shows run"
        assert running[0].wait_for_own_window()
        for show in shows:
            if show is not running[0]:
                assert show.process.returncode == 0, show.stderr()
                hostile.assert_no_sanitizer_report(show.stderr())
                assert visible_windows(xserver, show) == []
    finally:
        for show in shows:
            show.stop()


def test_a_show_killed_outright_does_not_block_the_next(xserver):
    first = Program(xserver, "/s")
    same_user = {"XDG_RUNTIME_DIR": os.path.join(first.home, "runtime")}
    second = None
    try:
        first.wait_for_own_window()
        first.process.send_signal(signal.SIGKILL)
        first.process.wait(timeout=10)
        second = Program(xserver, "/s", env=same_user)
        second.wait_for_own_window()
        assert second.alive()
    finally:
        if second:
            second.stop()
        first.stop()


if __name__ == "__main__":
    harness.run(dict(globals()))
