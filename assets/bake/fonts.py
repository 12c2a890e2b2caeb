"""Places the two TrueType faces that labels ask for, taken from the system's font packages at bake time.

godo-b.ttf is the whole Noto Sans CJK Bold collection under the name the game asks for: its first face (Japanese
forms) holds every Latin, kana, kanji, Hangul and simplified Chinese glyph of the family, and SDL_ttf opens a
collection at its first face. TimesNewRomanPS-BoldMT.ttf is Liberation Serif Bold, the serif that the game's font
name maps to; it has no CJK glyphs, so labels fall back to godo-b.ttf for those.
"""

from __future__ import annotations

import pathlib

from bake import common

FONTS = {
    "godo-b.ttf": common.CJK_FONT,
    "TimesNewRomanPS-BoldMT.ttf": common.SERIF_FONT,
}


def bake(out: pathlib.Path, cache: pathlib.Path) -> None:
    for name, source in FONTS.items():
        if not source.exists():
            raise SystemExit(f"{source}: font missing; install the package that scripts/packages.txt lists")
        if common.copy_if_changed(source, out / name):
            print(f"fonts: {name} from {source.name}")
