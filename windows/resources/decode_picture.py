#!/usr/bin/python3
"""Decodes a JPEG picture with libjpeg-turbo, as the Linux program's toolkit
does, and writes its pixels losslessly as PNG. Korimbo.scr carries the
backgrounds so, because the JPEG decoders of Windows and of Wine each round
a few pixels their own way: from the same pixels both programs show the
same frame.

Usage: decode_picture.py PICTURE.jpg OUTPUT.png"""

import sys

from PIL import Image


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with Image.open(sys.argv[1]) as picture:
        if picture.format != "JPEG":
            sys.exit(f"{sys.argv[1]} is no JPEG picture")
        picture.convert("RGB").save(sys.argv[2], format="PNG")


if __name__ == "__main__":
    main()
