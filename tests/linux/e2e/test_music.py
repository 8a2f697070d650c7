"""The music loop with the real program: ending a show while the tune plays
must never crash the audio side; the sound libraries come into the program
only with the music; on a sound device the tune is heard."""

import os
import random
import time

import pytest

import sound
from harness import lines, wait_for

MUSIC = "korimbo: music:"
# A PulseAudio server that is not there: with no sound card either, as on a
# build machine, the show has no sound device.
NOWHERE = "unix:/nonexistent/korimbo-no-sound"
NO_DEVICE = "korimbo: music: no sound device; the tune goes on in silence"
# The music module, FluidSynth and the sound systems' client libraries.
SOUND_LIBRARIES = ("korimbo_music", "libfluidsynth", "libpulse", "libasound")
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


def settings(folder, music):
    with open(os.path.join(folder, "korimbo.ini"), "w") as ini:
        ini.write(f"[Korimbo Screensaver\\Options]\nMusic={music}\n")
    return str(folder)


def sound_libraries(pid):
    """The file names of the sound libraries mapped into a process."""
    with open(f"/proc/{pid}/maps") as maps:
        paths = {line.split()[5] for line in maps if len(line.split()) > 5}
    return sorted({os.path.basename(path) for path in paths if os.path.basename(path).startswith(SOUND_LIBRARIES)})


def children(pid):
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/children") as listed:
            found += listed.read().split()
    return found


# The tune is opened as the show loads, before its window shows: by then the
# music has brought in what it needs.
def test_without_music_the_show_maps_no_sound_library(xserver, start, tmp_path):
    show = start("/s", config_home=settings(tmp_path, 0), env={"PULSE_SERVER": NOWHERE})
    show.wait_for_own_window()
    assert sound_libraries(show.process.pid) == []


def test_with_music_and_no_sound_device_the_show_synthesizes_nothing(xserver, start, tmp_path):
    show = start("/s", config_home=settings(tmp_path, 1), env={"PULSE_SERVER": NOWHERE})
    show.wait_for_own_window()
    wait_for("the show to play its tune", show.holds_music)
    wait_for("the show to find no sound device", lambda: show.said(NO_DEVICE))
    mapped = sound_libraries(show.process.pid)
    # The synthesizer is the renderer's alone.
    assert "korimbo_music.so" in mapped and not any(name.startswith("libfluidsynth") for name in mapped), mapped
    assert children(show.process.pid) == [], "a renderer runs for a tune no one hears"
    xserver.xdotool("key", "space")
    assert show.ended() == 0, show.stderr()


@pytest.mark.skipif(not sound.PULSEAUDIO, reason="no pulseaudio here for a sound device (Debian's pulseaudio)")
def test_on_a_sound_device_the_show_plays_the_tune(xserver, start, tmp_path):
    sink = sound.NullSink()
    try:
        xserver.xdotool("mousemove", 5, 5)
        show = start("/s", config_home=settings(tmp_path, 1), env={"PULSE_SERVER": sink.server})
        show.wait_for_own_window()
        wait_for("the show's stream on the sound device", lambda: show.process.pid in sink.stream_pids())
        xserver.xdotool("key", "space")
        assert show.ended() == 0, show.stderr()
        assert [line for line in lines(show.stderr()) if line.startswith(MUSIC)] == [], show.stderr()
        wait_for("the stream to go with the show", lambda: show.process.pid not in sink.stream_pids())
    finally:
        sink.close()
