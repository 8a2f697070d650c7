#!/usr/bin/python3
"""Writes the music tests' short tune: three notes, well under a second.

Usage:  /usr/bin/python3 tests/windows/make_short_tune.py OUTPUT.mid
It writes with scripts/make_tune.py's track writer. The notes are the ones
that MciControlTest.cpp expects in the MIDI sink's record.
"""

import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent.parent.parent / "scripts"))
from make_tune import MICROSECONDS_PER_MINUTE, Track  # noqa: E402

TICKS_PER_BEAT = 96
BEATS_PER_MINUTE = 240
NOTE_LENGTH = TICKS_PER_BEAT // 2
NOTES = (60, 64, 67)
VELOCITY = 100
PIANO = 0


def compose():
    track = Track("Short tune")
    track.meta(0, 0x51, (MICROSECONDS_PER_MINUTE // BEATS_PER_MINUTE).to_bytes(3, "big"))
    track.program(PIANO)
    for index, note in enumerate(NOTES):
        track.note(index * NOTE_LENGTH, NOTE_LENGTH, note, VELOCITY)
    # Format 0: the one track holds everything.
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
    return header + track.chunk(len(NOTES) * NOTE_LENGTH)


def main():
    Path(sys.argv[1]).write_bytes(compose())


if __name__ == "__main__":
    main()
