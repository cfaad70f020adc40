#!/usr/bin/env python3
"""Writes copies of the game's fonts that hold only the characters it can show.

The browser downloads its fonts with the page, and DejaVu's many scripts are most of their
size. The copies keep the glyphs (with their hinting, so text renders as on the desktop) of
every character the string tables use, and of the ranges below, which cover the six
locales, numbers, punctuation and the symbols the game draws as text; anything else the
fonts hold is dropped (a symbol in a text of the code needs its range added here). The
desktop reads the full system fonts.

    subset_fonts.py --strings assets/strings --out DIR FONT.ttf...
"""

import argparse
import json
import os
import sys

if "/usr/lib/python3/dist-packages" not in sys.path:
    # Debian's python3-fonttools, when a Python of a version manager runs this.
    sys.path.append("/usr/lib/python3/dist-packages")

try:
    from fontTools import subset
except ImportError:
    sys.exit("subset_fonts: needs fontTools (Debian: apt-get install -y python3-fonttools)")

RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Latin-1 and Latin Extended-A: de, es, fr, pt
    (0x0400, 0x045F),  # Cyrillic: ru
    (0x2000, 0x206F),  # general punctuation: dashes, quotes, ellipsis, bullet
    (0x20AC, 0x20AC),  # euro sign
    (0x2116, 0x2116),  # numero sign
    (0x2190, 0x2199),  # arrows
    (0x2212, 0x2212),  # minus sign
    (0x2605, 0x2606),  # stars
    (0x2660, 0x2667),  # the four suits, filled and outlined
    (0x2713, 0x2718),  # check marks and crosses
]


def strings_characters(folder):
    """Every character of every text in the string tables (JSON objects of texts)."""
    found = set()

    def walk(value):
        if isinstance(value, str):
            found.update(ord(c) for c in value)
        elif isinstance(value, dict):
            for key, item in value.items():
                walk(key)
                walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                walk(json.load(f))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--strings", required=True, help="folder of the string tables")
    parser.add_argument("--out", required=True, help="folder for the smaller fonts (same file names)")
    parser.add_argument("fonts", nargs="+", help="the fonts to copy")
    args = parser.parse_args()
    codepoints = strings_characters(args.strings)
    for first, last in RANGES:
        codepoints.update(range(first, last + 1))
    os.makedirs(args.out, exist_ok=True)
    options = subset.Options()
    options.hinting = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    for font_file in args.fonts:
        font = subset.load_font(font_file, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=codepoints)
        subsetter.subset(font)
        subset.save_font(font, os.path.join(args.out, os.path.basename(font_file)), options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
