"""The catalogue of pictures: every baked name, its size in points, its sheet, and the template that draws it.

Coordinates in the layouts are points from the lower left corner; SVG counts from the top, so `up(h, y)` turns one
into the other.
"""

from __future__ import annotations

import pathlib
from dataclasses import dataclass

from bake import common

SOURCE = pathlib.Path(__file__)
LANGS = ("en", "ja", "ko", "zh-Hans")


@dataclass
class Pic:
    name: str
    w: float
    h: float
    sheet: str | None = None
    svg: str | None = None
    derive: tuple | None = None  # (operation, base picture, amount)


def up(h: float, y: float) -> float:
    return h - y


def fmt(v: float) -> str:
    return f"{v:.2f}".rstrip("0").rstrip(".")


# --- Runes -----------------------------------------------------------------------------------------------------------

@dataclass
class Rune:
    key: str  # palette suffix
    stone: str  # stone picture stem
    ice: str
    black: str
    shard: str
    flame: str
    rim: str
    shine: str
    glyph: str
    shape: str


RUNES = [
    Rune("y", "daguz", "ice_05", "black_yellow", "y", "yellow", "effect_y", "shining_y",
         "M16.5 15.5 V36.5 L35.5 15.5 V36.5 Z",
         "M26 3.2 C39 3.2 48.6 11.6 48.6 25.4 C48.6 39.6 39.4 48.8 26 48.8 C12.4 48.8 3.4 39.8 3.4 25.8 "
         "C3.4 11.8 13.2 3.2 26 3.2 Z"),
    Rune("b", "laguz", "ice_02", "black_blue", "b", "blue", "effect_b", "shining_b",
         "M21.5 38.5 V13.5 L32.5 22",
         "M25.4 2.8 C38.8 2.6 48.4 12.4 48.8 26.2 C49.2 40 39.6 49.2 26.4 49.2 C12.6 49.2 3 40.4 3 26.4 "
         "C3 12.6 12.4 3 25.4 2.8 Z"),
    Rune("g", "eiwaz", "ice_01", "black_green", "g", "green", "effect_g", "shining_g",
         "M26 13 V39 M26 13 L33.5 20.5 M26 39 L18.5 31.5",
         "M26.6 3.4 C40.2 3.8 49 13.4 48.6 26.6 C48.2 40.4 38.6 48.8 25.6 48.6 C12 48.4 3.2 39.6 3.4 25.8 "
         "C3.6 12.2 13.4 3 26.6 3.4 Z"),
    Rune("r", "kenaz", "ice_03", "black_red", "r", "red", "effect_r", "shining_r",
         "M32.5 13.5 L19.5 26 L32.5 38.5",
         "M26 3 C39.6 3 48.8 12.8 48.8 26 C48.8 39.2 39.6 49 26 49 C12.4 49 3.2 39.4 3.2 26 C3.2 12.6 12.4 3 26 3 Z"),
    Rune("v", "nautiz", "ice_04", "black_magenta", "m", "magenta", "effect_m", "shining_v",
         "M26 12.5 V39.5 M18.5 21.5 L33.5 30.5",
         "M25.6 3.4 C39 3.2 48.8 12.2 48.8 25.6 C48.8 39.4 39.8 48.8 26.2 48.8 C12.8 48.8 3.2 39.8 3.2 26.2 "
         "C3.2 12.6 12.4 3.6 25.6 3.4 Z"),
]

CLIPS = [
    "M-20 -20 H27 L25 12 L28.5 20 L25.5 27 H-20 Z",
    "M27 -20 H72 V28 H25.5 L28.5 20 L25 12 Z",
    "M-20 27 H25.5 L22 36 L26 44 L24 72 H-20 Z",
    "M25.5 27 H72 V72 H24 L26 44 L22 36 Z",
]
# Piece directions for the burst, one for each clip above.
PIECE_DIRS = [(-1, -1), (1, -1), (-1, 1), (1, 1)]
CRACKS = ("M26 27 L25 12 L27.5 5 M25 12 L19 8 M26 27 L36 24 L44 27 M36 24 L40 16 M26 27 L22 36 L15 41 "
          "M22 36 L26 44 M26 27 L33 37 L37 45")


def _stone_params(rune: Rune, **state) -> dict:
    pal = common.palette()
    p = dict(c_hi=pal[f"rune_{rune.key}_hi"], c=pal[f"rune_{rune.key}"], c_lo=pal[f"rune_{rune.key}_lo"],
             c_glow=pal[f"rune_{rune.key}_glow"], glyph=rune.glyph, shape=rune.shape,
             seed=RUNES.index(rune) + 3, shake="", lit=0, glyph_glow=0, core=0.35, crack_len=0, body_opacity=1,
             shadow=0.45, flash_r=0, flash_o=0, cracks=CRACKS)
    for i, clip in enumerate(CLIPS):
        p["clip_" + "abcd"[i]] = clip
        p["piece_" + "abcd"[i]] = ""
    p.update(state)
    return p


def _stone(rune: Rune, name: str, **state) -> Pic:
    return Pic(name, 52, 52, "image1-hd", common.fill("rune", **_stone_params(rune, **state)))


def _stone_frames(rune: Rune) -> list[Pic]:
    pics = [_stone(rune, f"{rune.stone}.png")]
    pics.append(_stone(rune, f"{rune.stone}_e_001.png", lit=0.08, glyph_glow=1, core=1, flash_r=26, flash_o=0.3))
    shakes = [(0.8, -0.6, -3), (-0.9, 0.5, 3), (0.7, 0.7, -4), (-0.6, -0.8, 4)]
    for step, (dx, dy, rot) in enumerate(shakes, start=1):
        pics.append(_stone(rune, f"{rune.stone}_e_{step + 1:03d}.png", shake=f"translate({dx} {dy}) rotate({rot} 26 26)",
                           lit=0.03 * step, glyph_glow=0.6 + 0.1 * step, core=0.6 + 0.1 * step,
                           crack_len=12 + 16 * step))
    for step in range(2, 8):  # burst steps 2..7 of 7
        t = (step - 1) / 6
        state = dict(lit=0.3 + 0.5 * t, glyph_glow=1, core=1, crack_len=80, body_opacity=fmt(1 - 0.85 * t ** 1.3),
                     shadow=0, flash_r=fmt(16 + 10 * t), flash_o=fmt(0.95 * (1 - t) + 0.05))
        for i, (dx, dy) in enumerate(PIECE_DIRS):
            d, cx, cy = 4.5 * t, 26 + 12 * dx, 26 + 12 * dy
            state["piece_" + "abcd"[i]] = (f"translate({fmt(cx + dx * d)} {fmt(cy + dy * d)}) "
                                           f"rotate({fmt(dx * dy * 20 * t)}) scale({fmt(1 - 0.45 * t)}) "
                                           f"translate({fmt(-cx)} {fmt(-cy)})")
        pics.append(_stone(rune, f"{rune.stone}_e_{step + 4:03d}.png", **state))
    return pics


SHARDS = [
    ("M3 7 L11 2 L17 8 L12 17 L4 15 Z", "M11 2 L17 8 L12 17 Z", "M4 8 L10 4"),
    ("M2 11 L8 3 L18 5 L15 14 L7 18 Z", "M8 3 L18 5 L15 14 Z", "M4 10 L8 5"),
    ("M5 3 L15 3 L18 12 L10 18 L3 12 Z", "M18 12 L10 18 L15 3 Z", "M6 5 L13 4"),
    ("M2 6 L14 2 L18 15 L6 17 Z", "M14 2 L18 15 L10 9 Z", "M4 7 L12 4"),
    ("M4 4 L16 6 L14 13 L9 18 L2 12 Z", "M16 6 L14 13 L9 18 L10 9 Z", "M5 6 L12 6.5"),
]
FLAME_SIZES = [0.46, 0.58, 0.7, 0.84, 1.0]


def inner(svg: str) -> str:
    """The content of a whole SVG picture, to be laid into another."""
    return svg[svg.index(">", svg.index("<svg")) + 1:svg.rindex("</svg>")]


def _rune_colours(rune: Rune) -> dict:
    pal = common.palette()
    return dict(c_hi=pal[f"rune_{rune.key}_hi"], c=pal[f"rune_{rune.key}"], c_lo=pal[f"rune_{rune.key}_lo"],
                c_glow=pal[f"rune_{rune.key}_glow"])


def _rune_extras(rune: Rune) -> list[Pic]:
    colours = _rune_colours(rune)
    plain = common.fill("rune", **_stone_params(rune))
    pics = [Pic(f"{rune.ice}.png", 52, 52, "image1-hd", common.fill("rune_ice", stone=inner(plain))),
            Pic(f"{rune.black}.png", 52, 52, "image1-hd",
                common.fill("rune_scorch", glyph=rune.glyph, seed=RUNES.index(rune) + 20))]
    for i, (outline, facet, edge) in enumerate(SHARDS, start=1):
        pics.append(Pic(f"{rune.shard}_{i}.png", 20, 20, "image1-hd",
                        common.fill("shard", outline=outline, facet=facet, edge=edge, **colours)))
    for i, s in enumerate(FLAME_SIZES, start=1):
        pics.append(Pic(f"{rune.flame}_{i:02d}.png", 52, 52, "image1-hd",
                        common.fill("flame", s=s, base=fmt(26 + 20 * s), blur=fmt(1 + 1.5 * s), **colours)))
    pics.append(Pic(f"{rune.rim}.png", 52, 52, "image1-hd", common.fill("rim", shape=rune.shape, **colours)))
    pics.append(Pic(f"{rune.shine}.png", 20, 20, "image1-hd", common.fill("twinkle", w=20, **colours)))
    return pics


def runes() -> list[Pic]:
    pics: list[Pic] = []
    for rune in RUNES:
        pics += _stone_frames(rune)
        pics += _rune_extras(rune)
    return pics


def pictures() -> list[Pic]:
    from bake import art_ui

    from bake import art_panels

    from bake import art_play

    from bake import art_bars

    play = art_play.pictures()
    special = {p.name: p.svg for p in play}
    bars = art_bars.pictures(special["puzzle_quest_question_stone.png"], special["puzzle_quest_poison_stone.png"])
    from bake import art_help, art_icons

    return (runes() + art_ui.titles() + art_ui.buttons() + art_panels.pictures() + play + bars + art_icons.pictures()
            + art_help.pictures())
