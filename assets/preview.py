#!/usr/bin/python3
"""Draws contact sheets of a baked Resources folder and mock screens composed from it, to look the art over.

    /usr/bin/python3 assets/preview.py build/<dir>/Resources /tmp/preview

Writes one contact sheet a sheet (every frame on a mid-brown ground, with its name), one of the files, and mock
play, popup, title, menu and shop screens at 640 by 1136, placed as the screens place them.
"""

import pathlib
import random
import re
import sys

from PIL import Image, ImageChops, ImageDraw

FRAME = re.compile(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}")


class Pictures:
    """Looks a picture up among the frames of the sheets and then among the files, as the engine does."""

    def __init__(self, folder: pathlib.Path):
        self.folder = folder
        self.frames: dict[str, tuple[str, tuple[int, int, int, int]]] = {}
        self.sheets: dict[str, Image.Image] = {}
        for plist in sorted(folder.glob("*.plist")):
            for name, *box in FRAME.findall(plist.read_text()):
                self.frames[name] = (plist.stem, tuple(map(int, box)))

    def __getitem__(self, name: str) -> Image.Image:
        if name in self.frames:
            sheet, (x, y, w, h) = self.frames[name]
            if sheet not in self.sheets:
                self.sheets[sheet] = Image.open(self.folder / f"{sheet}.png").convert("RGBA")
            return self.sheets[sheet].crop((x, y, x + w, y + h))
        return Image.open(self.folder / name).convert("RGBA")


def contact(pictures: Pictures, names: list[str], width: int = 1600) -> Image.Image:
    cells, x, y, row = [], 0, 0, 0
    for name in names:
        img = pictures[name]
        if x + img.size[0] > width:
            x, y, row = 0, y + row + 16, 0
        cells.append((name, img, x, y))
        x, row = x + max(img.size[0], 60) + 8, max(row, img.size[1])
    sheet = Image.new("RGBA", (width, y + row + 16), (110, 90, 70, 255))
    pen = ImageDraw.Draw(sheet)
    for name, img, cx, cy in cells:
        sheet.alpha_composite(img, (cx, cy))
        pen.text((cx, cy + img.size[1]), name[:24], fill=(255, 255, 255, 200))
    return sheet


class Screen:
    """A 320 by 568 point screen at two pixels a point; positions in points from the lower left."""

    def __init__(self, pictures: Pictures):
        self.pictures = pictures
        self.image = Image.new("RGBA", (640, 1136), (0, 0, 0, 255))

    def put(self, name, x, y, ax=0.5, ay=0.5, scale=1.0, rotation=0, opacity=1.0, additive=False):
        img = self.pictures[name]
        if scale != 1:
            img = img.resize((max(1, round(img.size[0] * scale)), max(1, round(img.size[1] * scale))), Image.LANCZOS)
        w, h = img.size
        if rotation:
            img = img.rotate(-rotation, expand=True, resample=Image.BICUBIC)
        if opacity != 1:
            img.putalpha(img.getchannel("A").point(lambda v: round(v * opacity)))
        left = round(x * 2 - ax * w - (img.size[0] - w) / 2)
        top = round(1136 - y * 2 - (1 - ay) * h - (img.size[1] - h) / 2)
        layer = Image.new("RGBA", self.image.size)
        layer.paste(img, (left, top))
        if additive:
            lit = Image.composite(layer, Image.new("RGBA", layer.size), layer)
            self.image = ImageChops.add(self.image, lit)
        else:
            self.image = Image.alpha_composite(self.image, layer)


STONES = ["daguz.png", "laguz.png", "eiwaz.png", "kenaz.png", "nautiz.png"]


def play(pictures: Pictures) -> Screen:
    screen, rng = Screen(pictures), random.Random(3)
    screen.put("puzzle_ui_bg.png", 0, 0, 0, 0)
    screen.put("puzzle_page_02.png", 160, 284)
    for r in range(7):
        for c in range(5):
            x, y = 71 + 52 * c, 568 - (111.5 + 53 * r)
            screen.put("ice_03.png" if (c, r) == (2, 4) else STONES[rng.randrange(5)], x, y)
    screen.put("red_03.png", 71 + 52, 568 - (111.5 + 53 * 2), additive=True)
    screen.put("cursor.png", 71 + 52 * 3, 568 - (111.5 + 53 * 6))
    for k in range(4):
        screen.put("life.png", 19, 435 - 40 * k, rotation=35)
    screen.put("puzzle_ui_score.png", 161, 519)
    screen.put("puzzle_ui_exp.png", 171, 519 - 49 + 59)
    screen.put("puzzle_ui_menu_bg.png", 0, 0, 0, 0)
    for x, item in zip((103, 140, 177, 214), (1, 2, 6, 9)):
        screen.put(f"citem{item}_on.png", x, 33, scale=36 / 42)
    screen.put("puzzle_btn_chance.png", 38, 31)
    screen.put("puzzle_btn_exit.png", 283, 31)
    return screen


def popup(pictures: Pictures) -> Screen:
    screen = play(pictures)
    screen.put("ui_bg.png", 0, 0, 0, 0)
    screen.put("common_popup_bg.png", 160, 284)
    screen.put("common_popup_ribbon.png", 160, 279)
    screen.put("txt_notice.png", 160, 397.5)
    screen.put("common_popup_yes.png", 100, 189.5)
    screen.put("common_popup_no.png", 220, 189.5)
    return screen


def title(pictures: Pictures) -> Screen:
    screen = Screen(pictures)
    screen.put("title_bg.png", 0, 0, 0, 0)
    screen.put("main_force.png", 160, 427, opacity=0.4, additive=True)
    screen.put("title_touch_text.png", 160, 69.5, 0.5, 0)
    for i, ch in enumerate("v1c0c0"):
        screen.put(f"img_version_{ch}.png", 142 + 7 * i, 490.5, 0, 0)
    return screen


def menu(pictures: Pictures) -> Screen:
    screen = Screen(pictures)
    screen.put("title_bg.png", 0, 0, 0, 0)
    screen.put("main_status_bg.png", 160, 568, 0.5, 1)
    screen.put("main_icon_gold.png", 26, 507.5, 0, 0)
    screen.put("main_icon_plus.png", 268.5, 506, 0, 0)
    for x in (89, 104.5, 120, 200):
        screen.put("main_spirit_bottle.png", x, 474)
    for y, mode in ((300, "easy"), (243, "normal"), (186, "hard")):
        screen.put("bg_main_menu_item.png", 160, y)
        screen.put(f"main_{mode}_mode_button.png", 95, y, scale=0.7)
    screen.put("bg_main_quest_item.png", 160, 120)
    screen.put("main_quest_mode_button.png", 95, 120, scale=0.7)
    for name, x in (("shop", 4.5), ("ranking", 66.5), ("achievement", 129), ("help", 191), ("setting", 254.5)):
        screen.put(f"main_btn_{name}.png", x, 1.5, 0, 0)
    return screen


def shop(pictures: Pictures) -> Screen:
    screen = Screen(pictures)
    screen.put("common_ui_bg.png", 0, 0, 0, 0)
    screen.put("shop_body_bg.png", 160, 0, 0.5, 0)
    screen.put("common_title_bg.png", 0.5, 568, 0, 1)
    screen.put("txt_shop.png", 160, 532)
    screen.put("common_back_button.png", 3, 568, 0, 1)
    for icon, y in (("gem_shop_01.png", 420), ("gem_shop_02.png", 360), ("shop_item_05.png", 300)):
        screen.put(icon, 60, y)
        screen.put("shop_buy_button.png", 250, y)
        screen.put("common_dot_line.png", 160, y - 30)
    return screen


def main() -> int:
    folder, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    pictures = Pictures(folder)
    by_sheet: dict[str, list[str]] = {}
    for name, (sheet, _) in pictures.frames.items():
        by_sheet.setdefault(sheet, []).append(name)
    for sheet, names in sorted(by_sheet.items()):
        contact(pictures, sorted(names)).save(out / f"contact_{sheet}.png")
    files = sorted(p.name for p in folder.glob("*.png") if p.stem not in by_sheet and not p.stem.endswith("-hd"))
    contact(pictures, files, 2600).save(out / "contact_files.png")
    for make in (play, popup, title, menu, shop):
        make(pictures).image.save(out / f"screen_{make.__name__}.png")
    print(f"preview: {len(by_sheet)} sheets, {len(files)} files, 5 screens in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
