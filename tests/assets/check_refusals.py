#!/usr/bin/python3
"""The bake refuses bad input by naming the file at fault, and leaves unchanged work alone."""

import json
import pathlib
import sys
import tempfile
import unittest

from PIL import Image

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "assets"))

from bake import bitmapfonts, common, sheets  # noqa: E402


class Refusals(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        (self.root / "out").mkdir()

    def tearDown(self):
        self.dir.cleanup()

    def frames(self, sheet: str, sizes: list[tuple[int, int]]) -> None:
        store = self.root / "cache" / "pictures"
        store.mkdir(parents=True, exist_ok=True)
        entries = []
        for i, size in enumerate(sizes):
            path = store / f"f{i}.png"
            Image.new("RGBA", size, (200, 40, 40, 255)).save(path)
            entries.append([f"f{i}.png", str(path)])
        (store / "frames.json").write_text(json.dumps({sheet: entries}))

    def test_a_character_without_a_glyph_stops_the_bake_naming_the_font_file(self):
        cases = [("serif", "12\u4e00"), ("cjk", "12\u0378")]  # a kanji the serif lacks; an unassigned code point
        for face, chars in cases:
            with self.subTest(face=face):
                source = self.root / "fonts.json"
                source.write_text(json.dumps({"bad-hd.fnt": {"face": face, "size": 20, "advance": None, "line": 24,
                                                             "chars": chars, "fill": ["#ffffff"] * 3,
                                                             "outline": "#000000", "stroke": 2}}))
                old, bitmapfonts.SOURCE = bitmapfonts.SOURCE, source
                try:
                    with self.assertRaises(SystemExit) as stop:
                        bitmapfonts.bake(self.root / "out", self.root / "cache" / "bitmapfonts")
                finally:
                    bitmapfonts.SOURCE = old
                self.assertIn(str(source), str(stop.exception))
                self.assertIn(f"U+{ord(chars[-1]):04X}", str(stop.exception))
                self.assertFalse((self.root / "out" / "bad-hd.fnt").exists())

    def test_caption_check_names_the_source(self):
        with self.assertRaises(SystemExit) as stop:
            common.check_glyphs("OK\U0010fffd", common.CJK_FONT, common.ASSETS / "bake" / "art_ui.py", "ok button")
        self.assertTrue(str(stop.exception).startswith("assets/bake/art_ui.py: ok button: no glyph"))

    def test_an_overflowing_sheet_stops_the_bake_naming_the_sheet(self):
        self.frames("AT_Version", [(100, 100), (100, 100)])  # two boxes that a 128 pixel sheet cannot hold
        with self.assertRaises(SystemExit) as stop:
            sheets.bake(self.root / "out", self.root / "cache" / "sheets")
        self.assertIn("sheet AT_Version overflows", str(stop.exception))
        self.assertFalse((self.root / "out" / "AT_Version.png").exists())

    def test_a_sheet_is_rewritten_only_when_its_frames_change(self):
        self.frames("image2-hd", [(30, 20), (64, 64), (10, 90)])
        sheets.bake(self.root / "out", self.root / "cache" / "sheets")
        png = self.root / "out" / "image2-hd.png"
        first = png.stat().st_mtime_ns
        sheets.bake(self.root / "out", self.root / "cache" / "sheets")
        self.assertEqual(png.stat().st_mtime_ns, first)
        self.frames("image2-hd", [(30, 20), (64, 64), (12, 90)])
        sheets.bake(self.root / "out", self.root / "cache" / "sheets")
        self.assertIn("{12,90}", (self.root / "out" / "image2-hd.plist").read_text())


if __name__ == "__main__":
    unittest.main(verbosity=1)
