#!/usr/bin/python3
"""Checks a baked Resources folder as the game will read it: sheets and their frame lists, bitmap fonts,
localised pictures, the size budget, and pictures that are drawn additively."""

import functools
import pathlib
import re
import sys
import unittest

from PIL import Image

RESOURCES = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build/Resources")
LANGS = ("en", "ja", "ko", "zh-Hans")
SHEETS = ("image1-hd", "image2-hd", "AT_QuestMode", "AT_PuzzleBoard", "AT_Nations", "AT_Version", "AT_Achievement")
FRAME = re.compile(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>")


@functools.lru_cache(maxsize=None)
def frames(sheet: str) -> dict[str, tuple[int, int, int, int]]:
    text = (RESOURCES / f"{sheet}.plist").read_text()
    return {name: tuple(map(int, box)) for name, *box in FRAME.findall(text)}


@functools.lru_cache(maxsize=None)
def sheet_image(sheet: str) -> Image.Image:
    return Image.open(RESOURCES / f"{sheet}.png").convert("RGBA")


def picture(name: str) -> Image.Image:
    """A picture by its name, from the sheets first and then the files, as the engine looks it up."""
    for sheet in SHEETS:
        box = frames(sheet).get(name)
        if box:
            x, y, w, h = box
            return sheet_image(sheet).crop((x, y, x + w, y + h))
    return Image.open(RESOURCES / name).convert("RGBA")


class Sheets(unittest.TestCase):
    def test_frames_lie_inside_their_sheet_apart_from_each_other(self):
        for sheet in SHEETS:
            with self.subTest(sheet=sheet):
                with Image.open(RESOURCES / f"{sheet}.png") as img:
                    width, height = img.size
                self.assertLessEqual(max(width, height), 2048)
                boxes = sorted(frames(sheet).values())
                self.assertTrue(boxes)
                for x, y, w, h in boxes:
                    self.assertLessEqual(x + w, width)
                    self.assertLessEqual(y + h, height)
                for i, (x, y, w, h) in enumerate(boxes):
                    for x2, y2, w2, h2 in boxes[i + 1:]:
                        if x2 >= x + w + 2:
                            break
                        apart = x2 >= x + w + 2 or y2 >= y + h + 2 or y >= y2 + h2 + 2
                        self.assertTrue(apart, f"{sheet}: frames at {x},{y} and {x2},{y2} touch")

    def test_property_list_names_its_texture_and_size(self):
        for sheet in SHEETS:
            text = (RESOURCES / f"{sheet}.plist").read_text()
            with Image.open(RESOURCES / f"{sheet}.png") as img:
                self.assertIn(f"<string>{{{img.size[0]},{img.size[1]}}}</string>", text)
            self.assertIn(f"<key>textureFileName</key>\n        <string>{sheet}.png</string>", text)
            self.assertNotIn("<true/>", text, "frames are never rotated")


class Pictures(unittest.TestCase):
    def test_layout_sizes_the_screens_rely_on(self):
        # (picture, width and height in pixels): labels centre on these widths, overlays on these boxes.
        cases = [("common_popup_bg.png", 640, 580), ("common_popup_bg_big.png", 640, 640), ("daguz.png", 104, 104),
                 ("ice_04.png", 104, 104), ("nautiz_e_011.png", 104, 104), ("ui_bg.png", 640, 1136),
                 ("puzzle_page_01.png", 640, 1136), ("gk-notification@2x.png", 31, 100),
                 ("option_slider_bg.png", 289, 26), ("btn_game_exit_en.png", 224, 88), ("kr.png", 40, 28)]
        for name, w, h in cases:
            with self.subTest(name=name):
                self.assertEqual(picture(name).size, (w, h))

    def test_every_localised_picture_has_all_four_languages(self):
        stems = {p.name[:-len("_en.png")] for p in RESOURCES.glob("*_en.png")}
        self.assertGreater(len(stems), 30)
        for stem in stems:
            for lang in LANGS:
                self.assertTrue((RESOURCES / f"{stem}_{lang}.png").exists(), f"{stem}_{lang}.png")
            self.assertTrue((RESOURCES / f"{stem}.png").exists(), f"{stem}.png")

    def test_additive_pictures_have_no_dark_pixels(self):
        names = ([f"{c}_0{i}.png" for c in ("yellow", "blue", "green", "red", "magenta") for i in range(1, 6)]
                 + [f"effect_{c}.png" for c in "ybgrm"] + [f"shining_{c}.png" for c in "ybgrv"]
                 + [f"puzzle_ui_match{i}_on.png" for i in (1, 2, 3)] + ["main_force.png", "spirit_09.png"])
        for name in names:
            with self.subTest(name=name):
                img = picture(name)
                dark = [p for p in img.getdata() if p[3] > 40 and max(p[:3]) < 90]
                self.assertFalse(dark, f"{len(dark)} dark pixels")

    def test_pictures_show_something_and_blanks_show_nothing(self):
        blanks = {"transbg.png", "img_version_blank.png", "quest_no_blank.png"}
        for sheet in SHEETS:
            for name in frames(sheet):
                with self.subTest(name=name):
                    alpha = picture(name).getchannel("A").getextrema()[1]
                    self.assertEqual(alpha == 0, name in blanks)

    def test_flat_dark_tile_is_see_through(self):
        values = set(picture("ui_bg.png").getdata())
        self.assertEqual(len(values), 1)
        (r, g, b, a), = values
        self.assertEqual((r, g, b), (0, 0, 0))
        self.assertTrue(150 <= a <= 200)


class Fonts(unittest.TestCase):
    def test_bitmap_fonts_point_inside_their_pages(self):
        for fnt in sorted(RESOURCES.glob("*.fnt")):
            with self.subTest(font=fnt.name):
                text = fnt.read_text()
                page = re.search(r'page id=0 file="([^"]+)"', text).group(1)
                with Image.open(RESOURCES / page) as img:
                    width, height = img.size
                chars = re.findall(r"char id=(\d+) x=(\d+) y=(\d+) width=(\d+) height=(\d+)", text)
                self.assertEqual(int(re.search(r"chars count=(\d+)", text).group(1)), len(chars))
                ids = {int(c[0]) for c in chars}
                self.assertTrue(set(map(ord, "0123456789")) <= ids)
                for _, x, y, w, h in chars:
                    self.assertLessEqual(int(x) + int(w), width)
                    self.assertLessEqual(int(y) + int(h), height)

    def test_praise_font_has_the_letters_of_the_words(self):
        ids = {int(i) for i in re.findall(r"char id=(\d+)", (RESOURCES / "runeMatch_str-hd.fnt").read_text())}
        self.assertTrue(set(map(ord, " abcdefghijklmnopqrstuvwxyzDGQT")) <= ids)

    def test_label_faces_open_and_cover_every_script(self):
        from fontTools.ttLib import TTCollection, TTFont

        face = TTCollection(str(RESOURCES / "godo-b.ttf"), lazy=True).fonts[0]
        cmap = face.getBestCmap()
        for ch in "Aé0가あア漢汉":
            self.assertIn(ord(ch), cmap, ch)
        serif = TTFont(str(RESOURCES / "TimesNewRomanPS-BoldMT.ttf"), lazy=True)
        self.assertIn("Bold", serif["name"].getDebugName(2))


class Budget(unittest.TestCase):
    def test_resources_stay_under_45_megabytes(self):
        total = sum(p.stat().st_size for p in RESOURCES.iterdir() if p.is_file())
        self.assertLess(total, 45 * 1024 * 1024)


if __name__ == "__main__":
    unittest.main(verbosity=1)
