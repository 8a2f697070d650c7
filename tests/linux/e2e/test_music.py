"""The music loop with the real program: ending a show while the tune plays
must never crash the audio side."""

import random
import time

import pytest

from harness import lines, wait_for

MUSIC = "korimbo: music:"
# Each run ends the show at a moment drawn from its seed, named in the
# test's id so that a failing moment can be played again.
SEEDS = range(12)
# When the key comes, counted from the moment the tune has been taken.
EARLIEST_END = 0.1
LATEST_END = 1.2


@pytest.mark.parametrize("seed", SEEDS, ids=lambda seed: f"seed {seed}")
def test_ending_during_playback_is_clean(xserver, start, seed):
    moment = random.Random(seed).uniform(EARLIEST_END, LATEST_END)
    print(f"seed {seed}: the key comes {moment:.3f} s into the tune")
    xserver.xdotool("mousemove", 5, 5)
    show = start("/s")
    show.wait_for_own_window()
    wait_for("the show to play its tune", show.holds_music)
    # A moment of chance, not a wait for an event: where in the tune the
    # key lands is what the test varies.
    time.sleep(moment)
    assert show.holds_music(), "the tune was no longer playing when the key came"
    xserver.xdotool("key", "space")
    assert show.ended() == 0, show.stderr()
    said = lines(show.stderr())
    about_music = [line for line in said if line.startswith(MUSIC)]
    assert about_music == said, f"unexpected output: {said}"
    assert len(about_music) <= 1, said
