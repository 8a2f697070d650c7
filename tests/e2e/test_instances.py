"""One show per user and display: shows started together make exactly one,
a show killed outright leaves nothing that stops the next, and the same
user's show on another display runs beside it."""

import os
import signal

import harness
import hostile
from harness import EVENT_TIMEOUT, music_lock_holders, wait_for

TOGETHER = 20
# Twenty programs starting at once on a loaded machine: each needs the
# patience of one, and they share the cores.
TOGETHER_TIMEOUT = 4 * EVENT_TIMEOUT


def test_twenty_shows_started_at_once_make_one(xserver, start):
    first = start("/s")
    shows = [first] + [start("/s", env=first.same_user) for _ in range(TOGETHER - 1)]
    wait_for("all shows but one to end", lambda: sum(show.alive() for show in shows) <= 1,
             timeout=TOGETHER_TIMEOUT)
    running = [show for show in shows if show.alive()]
    assert len(running) == 1, f"{len(running)} shows run"
    running[0].wait_for_own_window()
    for show in shows:
        if show is not running[0]:
            assert show.process.returncode == 0, show.stderr()
            hostile.assert_no_sanitizer_report(show.stderr())
            assert xserver.search("--pid", show.process.pid) == [], "a show that left has a window"


def test_a_show_killed_outright_does_not_block_the_next(start):
    first = start("/s")
    first.wait_for_own_window()
    assert first.holds_music(), "the first show plays no music"
    first.process.send_signal(signal.SIGKILL)
    first.process.wait(timeout=10)
    second = start("/s", env=first.same_user)
    second.wait_for_own_window()
    assert second.alive()
    assert music_lock_holders(first.runtime) == [second.process.pid], "the next show plays no music"


def test_a_users_shows_on_two_displays_both_run_with_one_tune(xserver, start):
    """A second session of the same user on another display (a remote
    desktop beside the console) has a show of its own; a second show on
    either display still does nothing, and one of the two plays the tune."""
    other = harness.XServer()
    programs = []
    try:
        first = start("/s")
        beside = harness.Korimbo(other, "/s", env=first.same_user)
        programs += [first, beside]
        first.wait_for_own_window()
        beside.wait_for_own_window()

        for display in (xserver, other):
            again = harness.Korimbo(display, "/s", env=first.same_user)
            programs.append(again)
            assert again.ended() == 0, again.stderr()
            hostile.assert_no_sanitizer_report(again.stderr())
            assert display.search("--pid", again.process.pid) == [], "a second show on one display has a window"
        assert first.alive() and beside.alive(), "a show ended by itself"
        # Each asks for the tune before it shows its window.
        holders = music_lock_holders(first.runtime)
        assert len(holders) == 1 and holders[0] in (first.process.pid, beside.process.pid), holders
    finally:
        # Every program of the test ends before the second server closes,
        # which fails on any program of this build still running.
        for program in programs:
            program.stop()
        harness.closed_with_strays(other, os.path.realpath(harness.KORIMBO))
