"""One show per user: shows started together make exactly one, and a show
killed outright leaves nothing that stops the next."""

import signal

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
