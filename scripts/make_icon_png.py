#!/usr/bin/python3
"""Writes packaging/linux/korimbo.png, the desktop's icon, from assets/Korimbo.ico.

Desktops look for a PNG in the hicolor theme, not for an ICO, so the program's
own 48x48 icon is kept in both forms. The PNG is checked in, which keeps
Python and Pillow out of a plain build; the package test compares its pixels
with the ICO's, so rerun this whenever make_assets.py changes the icon.

Usage: /usr/bin/python3 scripts/make_icon_png.py
"""

from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent


def main():
    icon = Image.open(ROOT / "assets" / "Korimbo.ico")
    # optimize only packs the bytes differently; no time stamp or text chunk
    # goes in, so the same icon always gives the same file.
    icon.convert("RGBA").save(ROOT / "packaging" / "linux" / "korimbo.png", optimize=True)


if __name__ == "__main__":
    main()
