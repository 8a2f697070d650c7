"""The show's music under Wine: the MCI sequencer plays the tune beside the
program through a recording MIDI output put beside it as midimap.dll, and
each end of the tune starts it again; with the music off nothing plays."""

import struct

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
# The tunes the sequencer finds no time in: a header for one track of 96
# ticks a quarter, then the track.
HEADER = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96)
END_OF_TRACK = b"\x00\xff\x2f\x00"
TUNES_OF_NO_LENGTH = {
    "only the end of its track": HEADER + b"MTrk" + struct.pack(">I", len(END_OF_TRACK)) + END_OF_TRACK,
    "a track that claims more than the file holds": HEADER + b"MTrk" + struct.pack(">I", 0x7FFFFFFF) + END_OF_TRACK,
}


class Music:
    """The show started with the Music option set to the text given, with a
    tune and the sink beside it, and what the sink has recorded so far."""

    def __init__(self, desktop, record):
        self.desktop = desktop
        self.record = record

    def started(self, start, setting, tune=wine.SHORT_TUNE, within=None):
        self.desktop.reg("add", OPTIONS, "/v", "Music", "/d", setting, "/f")
        return start("/s", beside={"Korimbo.mid": tune, "midimap.dll": wine.MIDI_SINK},
                     env={"KORIMBO_MIDI_RECORD": wine.windows_path(self.record)}, within=within)

    def _lines(self):
        return [line.split() for line in self.record.read_text().splitlines()] if self.record.exists() else None

    def notes_struck(self):
        """The notes struck so far; None while nothing was recorded."""
        lines = self._lines()
        if lines is None:
            return None
        return [int(fields[2], 16) for fields in lines
                if len(fields) == 4 and int(fields[1], 16) & 0xF0 == 0x90 and int(fields[3], 16) > 0]

    def opens(self):
        """How many times the sequencer has opened the MIDI output."""
        return sum(fields[1:] == ["open"] for fields in self._lines() or [])


@pytest.fixture
def music(desktop, tmp_path):
    yield Music(desktop, tmp_path / "midi")
    desktop.reg("delete", OPTIONS, "/f", check=False)


def wait_for_a_caption_turn(xserver):
    first = xserver.screenshot().crop(CAPTION_BOX)
    wait_for("the caption to change", lambda: ImageChops.difference(first, xserver.screenshot().crop(CAPTION_BOX))
             .getbbox(), timeout=CAPTION_TURN_TIMEOUT)


def test_the_tune_plays_and_starts_again_at_its_end(xserver, start, music):
    show = music.started(start, "1")
    show.window = show.wait_for_window("Korimbo")
    struck = wait_for("the tune twice",
                      lambda: len(music.notes_struck() or []) >= 2 * TUNE_NOTES and music.notes_struck())
    assert struck[TUNE_NOTES:2 * TUNE_NOTES] == struck[:TUNE_NOTES], f"not the same tune again: {struck}"
    xserver.xdotool("key", "a")
    assert show.ended() == 0


def test_with_the_music_off_nothing_plays(xserver, start, music):
    show = music.started(start, "0")
    show.window = show.wait_for_window("Korimbo")
    wait_for_picture(xserver, PICTURE_ORIGIN)
    # The tune would have started before the window showed; a turn of the
    # caption later there is still nothing.
    wait_for_a_caption_turn(xserver)
    assert music.notes_struck() is None, "a note was played"
    xserver.xdotool("key", "a")
    assert show.ended() == 0


# The sequencer opens its file through the ANSI code page, and no ANSI code
# page holds both Cyrillic and Greek.
def test_the_tune_plays_from_a_folder_named_outside_the_ansi_code_page(xserver, start, music, tmp_path):
    folder = tmp_path / "Сохранение Αποθήκευση"
    folder.mkdir()
    show = music.started(start, "1", within=folder)
    show.window = show.wait_for_window("Korimbo")
    wait_for("the tune's notes", lambda: len(music.notes_struck() or []) >= TUNE_NOTES)
    xserver.xdotool("key", "a")
    assert show.ended() == 0


# Played in a loop, such a tune would start again as soon as it started, for
# the whole show: the sequencer is opened once and the show goes on.
@pytest.mark.parametrize("tune", TUNES_OF_NO_LENGTH.values(), ids=TUNES_OF_NO_LENGTH.keys())
def test_a_tune_of_no_length_is_played_once(xserver, start, music, tmp_path, tune):
    path = tmp_path / "Korimbo.mid"
    path.write_bytes(tune)
    show = music.started(start, "1", tune=path)
    show.window = show.wait_for_window("Korimbo")
    wait_for("the sequencer to open the MIDI output", lambda: music.opens() > 0)
    wait_for_picture(xserver, PICTURE_ORIGIN)
    wait_for_a_caption_turn(xserver)
    assert music.opens() == 1
    xserver.xdotool("key", "a")
    assert show.ended() == 0
