"""The show's music under Wine: the MCI sequencer plays the tune beside the
program through a recording MIDI output put beside it as midimap.dll, and
each end of the tune starts it again; with the music off nothing plays."""

import pytest
from PIL import ImageChops

import wine
from harness import wait_for
from scene import CAPTION_BOX, PICTURE_ORIGIN, wait_for_picture

OPTIONS = r"HKCU\Software\Korimbo Screensaver\Options"
# The short tune's notes: three, one after the other.
TUNE_NOTES = 3
# The caption turns every 3 s; a few turns' worth of patience.
CAPTION_TURN_TIMEOUT = 20.0


@pytest.fixture
def music(desktop, tmp_path):
    """Sets the Music option to the text given; the show then starts with the
    short tune and the sink beside it. Returns the notes struck so far."""
    record = tmp_path / "midi"

    def notes_struck():
        if not record.exists():
            return None
        struck = []
        for line in record.read_text().splitlines():
            fields = line.split()
            if len(fields) == 4 and int(fields[1], 16) & 0xF0 == 0x90 and int(fields[3], 16) > 0:
                struck.append(int(fields[2], 16))
        return struck

    def started(start, setting):
        desktop.reg("add", OPTIONS, "/v", "Music", "/d", setting, "/f")
        return start("/s", beside={"Korimbo.mid": wine.SHORT_TUNE, "midimap.dll": wine.MIDI_SINK},
                     env={"KORIMBO_MIDI_RECORD": wine.windows_path(record)})

    yield started, notes_struck
    desktop.reg("delete", OPTIONS, "/f", check=False)


def test_the_tune_plays_and_starts_again_at_its_end(xserver, start, music):
    started, notes_struck = music
    show = started(start, "1")
    show.window = show.wait_for_window("Korimbo")
    struck = wait_for("the tune twice", lambda: len(notes_struck() or []) >= 2 * TUNE_NOTES and notes_struck())
    assert struck[TUNE_NOTES:2 * TUNE_NOTES] == struck[:TUNE_NOTES], f"not the same tune again: {struck}"
    xserver.xdotool("key", "a")
    assert show.ended() == 0


def test_with_the_music_off_nothing_plays(xserver, start, music):
    started, notes_struck = music
    show = started(start, "0")
    show.window = show.wait_for_window("Korimbo")
    wait_for_picture(xserver, PICTURE_ORIGIN)
    # The tune would have started before the window showed; a turn of the
    # caption later there is still nothing.
    first = xserver.screenshot().crop(CAPTION_BOX)
    wait_for("the caption to change", lambda: ImageChops.difference(first, xserver.screenshot().crop(CAPTION_BOX))
             .getbbox(), timeout=CAPTION_TURN_TIMEOUT)
    assert notes_struck() is None, "a note was played"
    xserver.xdotool("key", "a")
    assert show.ended() == 0
