#!/usr/bin/python3
"""Checks the picture and music assets are in the exact formats korimbo's loaders expect.

Usage: /usr/bin/python3 tests/assets/check_assets.py <assets-dir>

Containers are parsed from the raw bytes with struct, so a file that merely
decodes is not enough: a progressive JPEG, a PNG-compressed icon or a GIF87a
header fails here.  Pillow is used only to decode pixels for the checks on
what the pictures show.
"""

import struct
import sys
from pathlib import Path


class Bad(Exception):
    pass


def expect(cond, message):
    if not cond:
        raise Bad(message)


# --------------------------------------------------------------------------
# Container parsers


def jpeg_segments(data):
    """(marker, payload) for every segment up to the start of scan."""
    expect(data[:2] == b"\xff\xd8", "no SOI marker")
    pos, out = 2, []
    while pos + 4 <= len(data):
        expect(data[pos] == 0xFF, f"expected a marker at byte {pos}")
        marker = data[pos + 1]
        if marker == 0xFF:  # fill byte
            pos += 1
            continue
        (length,) = struct.unpack(">H", data[pos + 2:pos + 4])
        out.append((marker, data[pos + 4:pos + 2 + length]))
        if marker == 0xDA:
            return out
        pos += 2 + length
    raise Bad("no start-of-scan marker")


SOF_MARKERS = {m for m in range(0xC0, 0xD0)} - {0xC4, 0xC8, 0xCC}


def check_jpeg(data, size):
    segs = jpeg_segments(data)
    first, payload = segs[0]
    expect(first == 0xE0 and payload[:5] == b"JFIF\0", "first segment is not an APP0 JFIF header")
    frames = [(m, p) for m, p in segs if m in SOF_MARKERS]
    expect(len(frames) == 1, f"expected one frame header, found {len(frames)}")
    marker, sof = frames[0]
    expect(marker == 0xC0, f"frame is SOF{marker - 0xC0}, not baseline SOF0")
    precision, height, width, components = struct.unpack(">BHHB", sof[:6])
    expect(precision == 8, f"sample precision {precision}")
    expect(components == 3, f"{components} colour components, expected 3")
    expect((width, height) == size, f"size {width}x{height}, expected {size[0]}x{size[1]}")
    expect(data.rstrip(b"\0")[-2:] == b"\xff\xd9", "no EOI marker at the end")


def dib_header(data, offset):
    fields = struct.unpack("<IiiHHIIiiII", data[offset:offset + 40])
    names = ("size", "width", "height", "planes", "bits", "compression", "image_size",
             "xppm", "yppm", "colours_used", "colours_important")
    return dict(zip(names, fields))


def check_bmp(data, size):
    magic, file_size, _r1, _r2, pixel_offset = struct.unpack("<2sIHHI", data[:14])
    expect(magic == b"BM", "no BM signature")
    expect(file_size == len(data), f"header says {file_size} bytes, file has {len(data)}")
    h = dib_header(data, 14)
    expect(h["size"] == 40, f"info header is {h['size']} bytes, not a BITMAPINFOHEADER")
    expect((h["width"], h["height"]) == size,
           f"size {h['width']}x{h['height']}, expected {size[0]}x{size[1]} bottom-up")
    expect(h["bits"] == 8, f"{h['bits']} bits per pixel")
    expect(h["compression"] == 0, f"compression {h['compression']}, expected BI_RGB")
    entries = h["colours_used"] or 256
    expect(entries == 256, f"{entries} palette entries")
    expect(pixel_offset == 14 + 40 + 256 * 4, f"pixel data at {pixel_offset}, palette not 256 entries")
    stride = (size[0] + 3) & ~3
    expect(len(data) >= pixel_offset + stride * size[1], "pixel data is truncated")


def check_icon(data, kind, size, hotspot=None):
    reserved, file_kind, count = struct.unpack("<HHH", data[:6])
    expect(reserved == 0 and file_kind == kind, f"directory type {file_kind}, expected {kind}")
    expect(count == 1, f"{count} images, expected exactly one")
    w, h, _colours, _res, f1, f2, length, offset = struct.unpack("<BBBBHHII", data[6:22])
    expect((w, h) == (size % 256, size % 256), f"directory entry says {w}x{h}")
    if kind == 2:
        expect((f1, f2) == hotspot, f"hot spot {f1},{f2}, expected {hotspot[0]},{hotspot[1]}")
    else:
        expect(f2 == 8, f"directory entry says {f2} bits per pixel")
    expect(offset + length <= len(data), "image runs past the end of the file")
    expect(data[offset:offset + 8] != b"\x89PNG\r\n\x1a\n", "image is PNG-compressed, not a DIB")
    hd = dib_header(data, offset)
    expect(hd["size"] == 40, "image is not a BITMAPINFOHEADER DIB")
    expect((hd["width"], hd["height"]) == (size, size * 2),
           f"DIB is {hd['width']}x{hd['height']}, expected {size}x{size * 2} (image + AND mask)")
    expect(hd["bits"] == 8, f"{hd['bits']} bits per pixel")
    expect(hd["compression"] == 0, f"compression {hd['compression']}")
    entries = hd["colours_used"] or 256
    expect(entries == 256, f"{entries} palette entries")
    xor = ((size + 3) & ~3) * size
    mask = ((size + 31) // 32) * 4 * size
    expect(length == 40 + 256 * 4 + xor + mask, f"image is {length} bytes, expected palette + pixels + AND mask")


def gif_blocks(data, pos):
    """Skips a chain of data sub-blocks, returning the position after it."""
    while True:
        expect(pos < len(data), "sub-blocks run past the end")
        n = data[pos]
        pos += 1 + n
        if n == 0:
            return pos


def check_gif(data, size):
    expect(data[:6] == b"GIF89a", f"header is {data[:6]!r}, expected GIF89a")
    width, height, flags = struct.unpack("<HHB", data[6:11])
    expect((width, height) == size, f"size {width}x{height}, expected {size[0]}x{size[1]}")
    expect(flags & 0x80, "no global colour table")
    entries = 2 << (flags & 7)
    expect(entries == 256, f"global colour table has {entries} entries")
    pos, frames = 13 + 3 * entries, 0
    while True:
        expect(pos < len(data), "no trailer")
        tag = data[pos]
        if tag == 0x3B:
            break
        if tag == 0x21:
            pos = gif_blocks(data, pos + 2)
        elif tag == 0x2C:
            frames += 1
            packed = data[pos + 9]
            pos += 10
            if packed & 0x80:
                pos += 3 * (2 << (packed & 7))
            pos = gif_blocks(data, pos + 1)  # after the LZW minimum code size
        else:
            raise Bad(f"unknown block 0x{tag:02x} at byte {pos}")
    expect(frames == 1, f"{frames} image frames, expected one")


def midi_variable(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def midi_track_events(track):
    """(tick, tempo or None) for every event of one track, tempo set for tempo changes."""
    pos, tick, status = 0, 0, 0
    while pos < len(track):
        delta, pos = midi_variable(track, pos)
        tick += delta
        if track[pos] & 0x80:
            status = track[pos]
            pos += 1
        if status == 0xFF:
            kind = track[pos]
            length, pos = midi_variable(track, pos + 1)
            tempo = int.from_bytes(track[pos:pos + 3], "big") if kind == 0x51 else None
            yield tick, tempo
            pos += length
        elif status in (0xF0, 0xF7):
            length, pos = midi_variable(track, pos)
            pos += length
            yield tick, None
        else:
            pos += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
            yield tick, None


def check_midi(data, seconds):
    """A Standard MIDI File of format 1 whose last event falls within the range."""
    expect(data[:4] == b"MThd", "no MThd header")
    fmt, tracks, division = struct.unpack(">HHH", data[8:14])
    expect(fmt == 1, f"format {fmt}, expected 1")
    expect(not division & 0x8000, "time code division; expected ticks per quarter note")
    pos, events = 14, []
    for _ in range(tracks):
        expect(data[pos:pos + 4] == b"MTrk", f"no MTrk at byte {pos}")
        (length,) = struct.unpack(">I", data[pos + 4:pos + 8])
        events += midi_track_events(data[pos + 8:pos + 8 + length])
        pos += 8 + length
    tempos = sorted((tick, tempo) for tick, tempo in events if tempo)
    last_tick = max(tick for tick, _ in events)
    elapsed, at, tempo = 0.0, 0, 500000
    for tick, new_tempo in tempos + [(last_tick, None)]:
        elapsed += (tick - at) * tempo / division / 1e6
        at, tempo = tick, new_tempo or tempo
    low, high = seconds
    expect(low <= elapsed <= high, f"lasts {elapsed:.1f} s, expected {low} to {high}")


# --------------------------------------------------------------------------
# What the pictures show


def check_right_strip(path):
    """The satellite's black box slides along x >= 655; it must not show a seam."""
    from PIL import Image

    with Image.open(path) as im:
        strip = im.convert("RGB").crop((655, 0, im.width, im.height))
        worst = max(hi for _lo, hi in strip.getextrema())
    expect(worst <= 16, f"right strip reaches {worst}, expected near black (<= 16)")


def check_satellite_border(data, size):
    """Every border pixel must be exactly black so the sprite melts into its box."""
    (pixel_offset,) = struct.unpack("<I", data[10:14])
    palette = data[54:54 + 1024]
    w, h = size
    stride = (w + 3) & ~3

    def rgb(x, y):
        row = h - 1 - y  # stored bottom-up
        index = data[pixel_offset + row * stride + x]
        b, g, r = palette[index * 4:index * 4 + 3]
        return r, g, b

    border = [(x, y) for x in range(w) for y in (0, h - 1)] + [(x, y) for y in range(h) for x in (0, w - 1)]
    for x, y in border:
        expect(rgb(x, y) == (0, 0, 0), f"border pixel ({x}, {y}) is {rgb(x, y)}, not black")


def check_cursor_tip(data):
    """The hot spot is the fingertip, so pixel (0, 0) must be opaque."""
    (offset,) = struct.unpack("<I", data[18:22])
    xor = 32 * 32
    mask_start = offset + 40 + 1024 + xor
    top_row = mask_start + 4 * 31  # bottom-up: screen row 0 is stored last
    expect(not data[top_row] & 0x80, "pixel (0, 0) is transparent in the AND mask")


BACKGROUNDS = [f"Tavik{i}.jpg" for i in range(6)]

# (file, what is checked, check on the file's bytes)
CASES = (
    [(name, "baseline JFIF 800x600 RGB", lambda d: check_jpeg(d, (800, 600))) for name in BACKGROUNDS]
    + [
        ("Preview.jpg", "baseline JFIF 153x113 RGB", lambda d: check_jpeg(d, (153, 113))),
        ("Satellite.bmp", "8-bit BI_RGB 135x243, 256 colours", lambda d: check_bmp(d, (135, 243))),
        ("Korimbo.ico", "one 48x48 8-bit icon with mask", lambda d: check_icon(d, 1, 48)),
        ("Link.cur", "one 32x32 8-bit cursor, hot spot 0,0", lambda d: check_icon(d, 2, 32, (0, 0))),
        ("Logo.gif", "GIF89a 269x147, 256-entry table, one frame", lambda d: check_gif(d, (269, 147))),
        ("Satellite.bmp", "black surround", lambda d: check_satellite_border(d, (135, 243))),
        ("Link.cur", "fingertip on the hot spot", check_cursor_tip),
        ("Korimbo.mid", "format 1 MIDI of 60 to 120 s", lambda d: check_midi(d, (60, 120))),
    ]
)


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} <assets-dir>", file=sys.stderr)
        return 2
    folder = Path(argv[1])
    passed = failed = 0

    def run(name, what, fn):
        nonlocal passed, failed
        try:
            fn()
        except Bad as e:
            failed += 1
            print(f"FAIL {name}: {what}: {e}")
        except (OSError, struct.error, IndexError, ValueError) as e:
            failed += 1
            print(f"FAIL {name}: {what}: unreadable ({e})")
        else:
            passed += 1
            print(f"ok   {name}: {what}")

    for name, what, check in CASES:
        path = folder / name
        run(name, what, lambda: check(path.read_bytes()))
    for name in BACKGROUNDS:
        path = folder / name
        run(name, "near-black right strip", lambda: check_right_strip(path))

    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
