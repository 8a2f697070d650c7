#!/usr/bin/python3
"""The music loop with the real program: ending a show while the tune plays
must never crash the audio side, and a show with music off opens no device."""

import random
import time

import harness
from harness import Korimbo

RUNS_DURING_PLAYBACK = 12


def music_lines(stderr):
    return [line for line in stderr.splitlines() if line.startswith("korimbo: music:")]


def test_ending_during_playback_is_clean_every_time(xserver):
    randomly = random.Random(7)
    for run in range(RUNS_DURING_PLAYBACK):
        xserver.xdotool("mousemove", 5, 5)
        show = Korimbo(xserver, "/s")
        try:
            show.wait_for_own_window()
            time.sleep(randomly.uniform(0.1, 1.2))
            xserver.xdotool("key", "space")
            status = show.wait(timeout=10)
            stderr = show.process.stderr.read()
            assert status == 0, f"run {run}: status {status}\n{stderr}"
            others = [line for line in stderr.splitlines() if line and line not in music_lines(stderr)]
            assert not others, f"run {run}: unexpected output\n{stderr}"
            assert len(music_lines(stderr)) <= 1, stderr
        finally:
            show.stop()


if __name__ == "__main__":
    harness.run(globals())
