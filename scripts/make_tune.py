#!/usr/bin/python3
"""Writes korimbo's music, assets/Korimbo.mid: a calm, spacey loop in D major.

Run from anywhere:  /usr/bin/python3 scripts/make_tune.py
Only the standard library is used and nothing is random, so a rerun writes
identical bytes.

The tune is a Standard MIDI File of format 1 for General MIDI instruments:
a warm pad, a harp arpeggio, a fretless bass and a crystal sparkle play an
eight-bar round of Dmaj9, Bm9, Gmaj9 and Asus4 resolving to A; the second
round adds a vibraphone melody, the third a flute. The show plays the file
over and over, restarting as soon as the last event has passed, so the last
bar thins out and leaves one beat of breath before the first chord returns.
"""

import struct
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "assets" / "Korimbo.mid"

TICKS_PER_BEAT = 480
BEATS_PER_BAR = 4
BEATS_PER_MINUTE = 66
MICROSECONDS_PER_MINUTE = 60_000_000
KEY_OF_D_MAJOR = 2  # sharps in the key signature
ROUNDS = 3
BARS_PER_CHORD = 2
EIGHTH = TICKS_PER_BEAT // 2
BAR = TICKS_PER_BEAT * BEATS_PER_BAR

# General MIDI programs (numbered from 0) and controller numbers.
WARM_PAD, HARP, FRETLESS_BASS, CRYSTAL, VIBRAPHONE, FLUTE = 89, 46, 35, 98, 11, 73
VOLUME, PAN, EXPRESSION, REVERB, CHORUS = 7, 10, 11, 91, 93
FULL = 127

# The mix, one channel each: program, volume, pan (64 is the middle), reverb
# and chorus. Everything floats in reverb but the bass, which would blur.
MIX = {
    "Pad": (0, WARM_PAD, 104, 64, 110, 80),
    "Harp": (1, HARP, 100, 40, 100, 30),
    "Bass": (2, FRETLESS_BASS, 104, 64, 50, 10),
    "Crystal": (3, CRYSTAL, 84, 100, 120, 40),
    "Vibraphone": (4, VIBRAPHONE, 108, 84, 100, 30),
    "Flute": (5, FLUTE, 100, 52, 100, 20),
}

# How hard each part plays. The bass plays its root, or in a chord's second
# bar the root and then the fifth, softer; the crystal's echo is softer still.
PAD_VELOCITY = 72
BASS_VELOCITY, BASS_ROOT_VELOCITY, BASS_FIFTH_VELOCITY = 86, 82, 74
CRYSTAL_VELOCITY, ECHO_VELOCITY = 56, 44
VIBRAPHONE_VELOCITY, FLUTE_VELOCITY = 88, 84
FIFTH = 7

# Each chord lasts two bars: the pad's voicing, the bass root, the harp's six
# tones from low to high, and the crystal's note and echo. The fourth chord
# changes in its second bar, the suspension falling to A, which leads back
# to D.
CHORDS = [
    dict(pad=(50, 57, 61, 64, 66), bass=38, harp=(62, 66, 69, 73, 76, 78), sparkle=88, echo=81),
    dict(pad=(54, 57, 61, 62, 66), bass=35, harp=(59, 62, 66, 69, 73, 74), sparkle=85, echo=78),
    dict(pad=(55, 59, 62, 66, 69), bass=31, harp=(59, 62, 66, 69, 71, 74), sparkle=81, echo=78),
    dict(pad=(52, 57, 62, 64, 69), bass=33, harp=(57, 62, 64, 69, 74, 76), sparkle=83, echo=76),
]
RESOLVED_A = dict(pad=(52, 57, 61, 64, 71), harp=(57, 61, 64, 69, 71, 76))

# Which of the chord's harp tones each eighth of a bar plays, and how much
# louder it is than the rest: the first bar of a chord rises and falls, the
# second wanders.
HARP_STEPS = ((0, 1, 2, 3, 4, 5, 4, 3), (0, 2, 4, 5, 4, 2, 3, 1))
HARP_ACCENTS = (10, 0, 4, 0, 7, 0, 3, 1)
HARP_VELOCITY = 56
HARP_RING = 3 * EIGHTH

# Melodies as (beats, note) with note None for a rest, one line per bar.
VIBRAPHONE_TUNE = [
    [(1.5, 81), (0.5, 78), (1, 76), (1, 78)],
    [(3, 81), (1, None)],
    [(1, 78), (1, 81), (1.5, 85), (0.5, 83)],
    [(2, 81), (2, 78)],
    [(1.5, 83), (0.5, 81), (1, 78), (1, 74)],
    [(2, 76), (1, 78), (1, 81)],
    [(2, 81), (1, 76), (1, 74)],
    [(3, 76), (1, None)],
]
FLUTE_TUNE = [
    [(3, 81), (1, 83)],
    [(2, 85), (2, 81)],
    [(2, 86), (1, 85), (1, 81)],
    [(4, 78)],
    [(1, 79), (1, 81), (2, 83)],
    [(2, 86), (1, 83), (1, 81)],
    [(3, 81), (1, 83)],
    [(2.5, 76), (1.5, None)],
]
# A slight lift on the first note of each bar and a softer last note of each
# two-bar phrase keep the melodies from sounding typed in.
MELODY_LIFT, MELODY_FALL = 6, -6

# The last bar: the pad and bass let go before its last beat, and the harp
# strikes its last note half a beat before that.
FINAL_HOLD = 3 * TICKS_PER_BEAT
FINAL_HARP_EIGHTHS = 6

# The pad breathes: its expression swells over each chord, in this many steps
# a chord, and sinks through the last bar.
SWELL_STEPS = 16
SWELL_LOW, SWELL_HIGH, FINAL_EXPRESSION = 92, 112, 64


def variable_length(value):
    """A MIDI variable-length quantity: seven bits a byte, high bit = more."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


# Events sort by tick, then by kind, so that at one tick set-up comes first
# and a note is released before the same note is struck again.
META, PROGRAM, CONTROL, NOTE_OFF, NOTE_ON = range(5)


class Track:
    def __init__(self, name, channel=0):
        self.channel = channel
        self.events = []
        self.notes = []
        self.meta(0, 0x03, name.encode("ascii"))

    def meta(self, tick, kind, data):
        self.events.append((tick, META, bytes([0xFF, kind]) + variable_length(len(data)) + data))

    def program(self, program):
        self.events.append((0, PROGRAM, bytes([0xC0 | self.channel, program])))

    def control(self, tick, number, value):
        self.events.append((tick, CONTROL, bytes([0xB0 | self.channel, number, value])))

    def note(self, start, length, note, velocity):
        self.notes.append((note, start, start + length, velocity))

    def chunk(self, end):
        # A note still ringing is released where the same note comes again.
        self.notes.sort()
        for index, (note, start, stop, velocity) in enumerate(self.notes):
            following = self.notes[index + 1] if index + 1 < len(self.notes) else None
            if following and following[0] == note:
                stop = min(stop, following[1])
            self.events.append((start, NOTE_ON, bytes([0x90 | self.channel, note, velocity])))
            self.events.append((stop, NOTE_OFF, bytes([0x80 | self.channel, note, 0])))
        self.events.sort(key=lambda event: (event[0], event[1]))
        self.meta(end, 0x2F, b"")
        body, now = bytearray(), 0
        for tick, _kind, data in self.events:
            body += variable_length(tick - now) + data
            now = tick
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def instrument(name):
    channel, program, volume, pan, reverb, chorus = MIX[name]
    track = Track(name, channel)
    track.program(program)
    for number, value in ((VOLUME, volume), (PAN, pan), (EXPRESSION, FULL), (REVERB, reverb), (CHORUS, chorus)):
        track.control(0, number, value)
    return track


def chord_at(bar):
    """The chord playing in a bar, with the fourth's resolution applied."""
    chord = CHORDS[(bar // BARS_PER_CHORD) % len(CHORDS)]
    resolved = chord is CHORDS[-1] and bar % BARS_PER_CHORD == 1
    return {**chord, **RESOLVED_A} if resolved else chord


def accompany(pad, harp, bass, sparkle, bars):
    for bar in range(bars):
        start = bar * BAR
        last = bar == bars - 1
        chord = chord_at(bar)
        second_half = bar % BARS_PER_CHORD == 1

        # The pad holds each voicing until the chord or the suspension moves.
        hold = FINAL_HOLD if last else BAR
        for note in chord["pad"]:
            pad.note(start, hold, note, PAD_VELOCITY)

        root = chord["bass"]
        if second_half and not last:
            half = BAR // 2
            bass.note(start, half, root, BASS_ROOT_VELOCITY)
            bass.note(start + half, half, root + FIFTH, BASS_FIFTH_VELOCITY)
        else:
            bass.note(start, hold, root, BASS_VELOCITY)

        eighths = FINAL_HARP_EIGHTHS if last else len(HARP_STEPS[0])
        steps = HARP_STEPS[bar % BARS_PER_CHORD]
        for eighth in range(eighths):
            tone = chord["harp"][steps[eighth]]
            harp.note(start + eighth * EIGHTH, HARP_RING, tone, HARP_VELOCITY + HARP_ACCENTS[eighth])

        # The crystal rings through the chord; its echo falls off the beat.
        if not second_half:
            sparkle.note(start, 2 * BAR - TICKS_PER_BEAT, chord["sparkle"], CRYSTAL_VELOCITY)
        elif not last:
            sparkle.note(start + 2 * TICKS_PER_BEAT + EIGHTH, TICKS_PER_BEAT, chord["echo"], ECHO_VELOCITY)


def swell(pad, end):
    for step in range(end // (BARS_PER_CHORD * BAR) * SWELL_STEPS):
        tick = step * (BARS_PER_CHORD * BAR) // SWELL_STEPS
        phase = step % SWELL_STEPS
        rise = phase if phase <= SWELL_STEPS // 2 else SWELL_STEPS - phase
        value = SWELL_LOW + (SWELL_HIGH - SWELL_LOW) * rise // (SWELL_STEPS // 2)
        if tick >= end - BAR:
            value = FINAL_EXPRESSION + (value - FINAL_EXPRESSION) * (end - tick) // BAR
        pad.control(tick, EXPRESSION, value)


def melody(track, first_bar, bars, velocity):
    for offset, line in enumerate(bars):
        tick = (first_bar + offset) * BAR
        phrase_end = offset % 2 == 1
        for index, (beats, note) in enumerate(line):
            length = round(beats * TICKS_PER_BEAT)
            if note is not None:
                shape = MELODY_LIFT if index == 0 else 0
                if phrase_end and index == len(line) - 1:
                    shape = MELODY_FALL
                track.note(tick, length, note, velocity + shape)
            tick += length


def compose():
    """The file's bytes and its length in ticks."""
    round_bars = len(CHORDS) * BARS_PER_CHORD
    bars = ROUNDS * round_bars
    end = bars * BAR
    conductor = Track("Korimbo")
    conductor.meta(0, 0x51, (MICROSECONDS_PER_MINUTE // BEATS_PER_MINUTE).to_bytes(3, "big"))
    # Four quarters a bar (2 is the power of two of the quarter), the
    # metronome every 24 MIDI clocks, eight 32nds a quarter.
    conductor.meta(0, 0x58, bytes([BEATS_PER_BAR, 2, 24, 8]))
    conductor.meta(0, 0x59, bytes([KEY_OF_D_MAJOR, 0]))

    parts = {name: instrument(name) for name in MIX}
    accompany(parts["Pad"], parts["Harp"], parts["Bass"], parts["Crystal"], bars)
    swell(parts["Pad"], end)
    melody(parts["Vibraphone"], round_bars, VIBRAPHONE_TUNE, VIBRAPHONE_VELOCITY)
    melody(parts["Flute"], 2 * round_bars, FLUTE_TUNE, FLUTE_VELOCITY)

    tracks = [conductor, *parts.values()]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_BEAT)
    return header + b"".join(track.chunk(end) for track in tracks), end


def main():
    data, end = compose()
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(data)
    seconds = end / TICKS_PER_BEAT * 60 / BEATS_PER_MINUTE
    print(f"wrote {OUT} ({len(data)} bytes, {seconds:.1f} s)")


if __name__ == "__main__":
    main()
