"""The lesson cards with their board diagrams, and the pictures of the help screen."""

from __future__ import annotations

import functools

from bake import common, draw
from bake.art_ui import CAPTIONS, button, localised
from bake.catalog import RUNES, Pic, fmt, inner
from bake.draw import socket, sym

KEYS = {r.key: r for r in RUNES}


@functools.lru_cache(maxsize=None)
def stone_symbols() -> str:
    """The five stones and a spirit flame as symbols, for the board diagrams."""
    from bake.catalog import _rune_colours, _stone_params

    out = []
    for rune in RUNES:
        stone = draw.namespaced(inner(common.fill("rune", **_stone_params(rune))), f"s{rune.key}")
        out.append(f'<symbol id="st-{rune.key}" viewBox="0 0 52 52">{stone}</symbol>')
        flame = draw.namespaced(inner(common.fill("flame", s=0.8, base=42, blur=2, **_rune_colours(rune))),
                                f"f{rune.key}")
        out.append(f'<symbol id="fl-{rune.key}" viewBox="0 0 52 52">{flame}</symbol>')
    return "".join(out)


def grid(x: float, y: float, rows: list[str], cell: float, glow: set = frozenset(), faded: set = frozenset(),
         flames: set = frozenset()) -> str:
    """A patch of board in SVG coordinates (x, y the top left): a letter a stone, '.' an empty cell."""
    w, h = cell * len(rows[0]), cell * len(rows)
    out = [f'<rect x="{fmt(x - 3)}" y="{fmt(y - 3)}" width="{fmt(w + 6)}" height="{fmt(h + 6)}" rx="5" '
           f'fill="#5a3a1c" opacity="0.18"/>']
    for r, line in enumerate(rows):
        for c, key in enumerate(line):
            cx, cy = x + c * cell, y + r * cell
            if (c + r) % 2 == 0:
                out.append(f'<rect x="{fmt(cx)}" y="{fmt(cy)}" width="{fmt(cell)}" height="{fmt(cell)}" '
                           f'fill="#5a3a1c" opacity="0.08"/>')
            if key == ".":
                continue
            if (c, r) in glow:
                out.append(f'<rect x="{fmt(cx + 0.5)}" y="{fmt(cy + 0.5)}" width="{fmt(cell - 1)}" '
                           f'height="{fmt(cell - 1)}" rx="{fmt(cell * 0.3)}" fill="#ffd23c" opacity="0.9" '
                           f'filter="url(#glow)"/>'
                           f'<rect x="{fmt(cx + 0.5)}" y="{fmt(cy + 0.5)}" width="{fmt(cell - 1)}" '
                           f'height="{fmt(cell - 1)}" rx="{fmt(cell * 0.3)}" fill="#fff3b0" opacity="0.55" '
                           f'stroke="#e0a016" stroke-width="1.4"/>')
            op = ' opacity="0.45"' if (c, r) in faded else ""
            out.append(f'<use href="#st-{key}" x="{fmt(cx + 1)}" y="{fmt(cy + 1)}" width="{fmt(cell - 2)}" '
                       f'height="{fmt(cell - 2)}"{op}/>')
            if (c, r) in flames:
                out.append(f'<use href="#fl-{key}" x="{fmt(cx - 4)}" y="{fmt(cy - 12)}" width="{fmt(cell + 8)}" '
                           f'height="{fmt(cell + 8)}"/>')
    return "".join(out)


def arrow(x0: float, y0: float, x1: float, y1: float, both: bool = False, bend: float = 0) -> str:
    mx, my = (x0 + x1) / 2 - bend * (y1 - y0) / 100, (y0 + y1) / 2 + bend * (x1 - x0) / 100
    start = ' marker-start="url(#head)"' if both else ""
    return (f'<path d="M{fmt(x0)} {fmt(y0)} Q{fmt(mx)} {fmt(my)} {fmt(x1)} {fmt(y1)}" fill="none" stroke="#fff8e0" '
            f'stroke-width="5.5" stroke-linecap="round" opacity="0.8"/>'
            f'<path d="M{fmt(x0)} {fmt(y0)} Q{fmt(mx)} {fmt(my)} {fmt(x1)} {fmt(y1)}" fill="none" stroke="#8f1e1c" '
            f'stroke-width="3" stroke-linecap="round" marker-end="url(#head)"{start}/>')


def bar(x: float, y: float, w: float, h: float, full: float) -> str:
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(h / 2)}" fill="url(#wellg)" '
            f'stroke="#c59a45" stroke-width="1.4"/>'
            f'<rect x="{fmt(x + 2)}" y="{fmt(y + 2)}" width="{fmt((w - 4) * full)}" height="{fmt(h - 4)}" '
            f'rx="{fmt(h / 2 - 2)}" fill="url(#g-gold)"/>')


def card(name: str, frame: tuple[float, float, float, float], diagram: str, seed: int) -> Pic:
    x0, y0, x1, y1 = frame  # from the lower left
    x, y, w, h = x0, 568 - y1, x1 - x0, y1 - y0
    svg = common.fill("card", x=fmt(x), y=fmt(y), w=fmt(w), h=fmt(h), ix=fmt(x + 4), iy=fmt(y + 4), iw=fmt(w - 8),
                      ih=fmt(h - 8), jx=fmt(x + 9), jy=fmt(y + 9), jw=fmt(w - 18), jh=fmt(h - 18), seed=seed,
                      diagram=diagram, stones=stone_symbols(), symbols=draw.symbols())
    return Pic(name, 320, 568, None, svg)


def easy_hints() -> list[Pic]:
    frame = (16, 92, 304, 460)
    # y 345 to 156 from the bottom is 223 to 412 from the top.
    one = (grid(30, 240, ["yyby", "gryv", "vbgr", "bvrg"], 28) + arrow(100, 254, 100, 282, both=True, bend=60) +
           arrow(148, 296, 170, 296) +
           grid(176, 240, ["yyyy", "grbv", "vbgr", "bvrg"], 28, glow={(0, 0), (1, 0), (2, 0), (3, 0)}))
    two = (grid(26, 270, ["gggg", "bryv", "vbgr"], 28, glow={(0, 0), (1, 0), (2, 0), (3, 0)}, flames={(2, 0)}) +
           arrow(146, 300, 196, 300) + socket(242, 568 - 300, 52, 568) +
           '<use href="#sym-flame" x="226" y="276" width="32" height="32"/>' +
           draw.text("+1", 270, 568 - 262, 18, 568, "#1f6b1a", "#fff8e0", 3.5))
    cross_before = ["yrrgv", "rrbrr", "vgrby", "bvrgb"]
    three = (grid(24, 262, cross_before, 23) + arrow(58, 268, 70, 288, both=True, bend=0) +
             arrow(142, 308, 166, 308) +
             grid(174, 262, ["ybrgv", "rrrrr", "vgrby", "bvrgb"], 23,
                  glow={(0, 1), (1, 1), (2, 1), (3, 1), (4, 1), (2, 0), (2, 2), (2, 3)}))
    before = ["bryv", "yrbg", "gggg", "vryb", "yrvb"]
    after = ["vyby", "bryv", "yrbg", "vryb", "yrvb"]
    four = (grid(36, 232, before, 27, glow={(0, 2), (1, 2), (2, 2), (3, 2)}) +
            arrow(148, 310, 172, 310) +
            grid(180, 232, after, 27, glow={(1, 1), (1, 2), (1, 3), (1, 4)}, faded={(0, 0), (1, 0), (2, 0), (3, 0)}) +
            "".join(arrow(189 + 27 * c, 222, 189 + 27 * c, 236) for c in range(4)))
    return [card(f"easy_hint_{i}.png", frame, d, 80 + i) for i, d in enumerate((one, two, three, four), start=1)]


def quest_helps() -> list[Pic]:
    frame = (12, 90, 314, 476)
    # From the top: headings 102 to 150, buttons 416 to 468; the diagram lies between.
    one = (socket(80, 568 - 196, 52, 568) + '<use href="#sym-flame" x="62" y="176" width="36" height="36"/>' +
           socket(80, 568 - 306, 52, 568, "url(#clockface)") +
           "".join(f'<path d="M80 {fmt(306 - 21)} v4" stroke="#ffd8c8" stroke-width="1.5" '
                   f'transform="rotate({a} 80 306)"/>' for a in range(0, 360, 30)) +
           '<path d="M80 306 V292 M80 306 L89 311" stroke="#fff" stroke-width="2.4" stroke-linecap="round"/>')
    two = (grid(30, 178, ["bbbb", "gryv"], 26, glow={(0, 0), (1, 0), (2, 0), (3, 0)}) + arrow(142, 204, 166, 204) +
           bar(174, 194, 120, 18, 0.4) +
           grid(30, 272, ["rrrrr", "ybgvb"], 26 * 0.8, glow={(i, 0) for i in range(5)}) + arrow(142, 290, 166, 290) +
           bar(174, 280, 120, 18, 0.85) + sym("star", 276, 568 - 268, 16, 568) + sym("star", 258, 568 - 268, 16, 568))
    shape = {(0, 0), (0, 1), (0, 2), (1, 2), (2, 2)}
    preview = "".join(f'<rect x="{fmt(46 + c * 13)}" y="{fmt(222 + r * 13)}" width="11" height="11" rx="2" '
                      f'fill="{"#ffd23c" if (c, r) in shape else "#5a4a3a"}" stroke="#1a0e06" stroke-width="0.6"/>'
                      for c in range(3) for r in range(3))
    three = ('<rect x="34" y="208" width="64" height="66" rx="8" fill="url(#wellg)" stroke="#c59a45" stroke-width="1.4"/>'
             + preview + arrow(108, 244, 140, 244) +
             grid(150, 180, ["gbyv", "gvby", "gggr", "bryv"], 32,
                  glow={(0, 0), (0, 1), (0, 2), (1, 2), (2, 2)}))
    four = (grid(22, 200, ["vb", "yr", "bb", "gg"], 22, glow={(0, 3), (1, 3)}) + arrow(74, 246, 94, 246) +
            grid(102, 200, [".." , "vb", "yr", "bb"], 22, glow=set()) +
            "".join(arrow(113 + 22 * c, 194, 113 + 22 * c, 214) for c in range(2)) + arrow(154, 246, 174, 246) +
            grid(182, 200, ["ry", "vb", "yr", "bb"], 22, glow={(0, 3), (1, 3)}) +
            '<use href="#sym-chain" x="236" y="212" width="56" height="56"/>' +
            draw.text("1", 282, 568 - 272, 20, 568, "#ffffff", "#1a0e06", 4))
    five = (grid(40, 176, ["ybvgr", "bgvyb", "vvvvv", "gbvry", "rgvbb"], 30,
                 glow={(0, 2), (1, 2), (2, 2), (3, 2), (4, 2), (2, 0), (2, 1), (2, 3), (2, 4)}) +
            '<use href="#sym-cross" x="216" y="190" width="56" height="56"/>' +
            draw.text("2", 266, 568 - 250, 20, 568, "#ffffff", "#1a0e06", 4))
    face = ('<radialGradient id="clockface" cx="0.45" cy="0.4" r="0.7"><stop offset="0" stop-color="#b8321f"/>'
            '<stop offset="1" stop-color="#4a0c06"/></radialGradient>')
    pics = [card(f"quest_help{i}.png", frame, d, 90 + i) for i, d in enumerate((one, two, three, four, five), start=1)]
    pics[0].svg = pics[0].svg.replace("<defs>", "<defs>" + face, 1)
    return pics


def help_screen() -> list[Pic]:
    pics = []
    icons = {"interface": "question", "swap": "leap", "match": "spark", "tuple": "cross", "combo": "chain",
             "item": "satchel"}
    keys = {"interface": "guide", "swap": "swap", "match": "match", "tuple": "tuple", "combo": "combo",
            "item": "item"}
    for n, icon in icons.items():
        pics += localised(f"btn_help_{n}", lambda i, n=n, icon=icon: button("", 240, 57, "stone", CAPTIONS[keys[n]][i],
                                                                            21, icon=icon, text="#ffffff"))
    pics += localised("img_help_character", lambda i: Pic("", 320, 118, None, common.fill(
        "guide", speech=_speech(CAPTIONS["lesson"][i]), symbols=draw.symbols())))
    pics.append(Pic("img_help_bottom_stone.png", 320, 60, "AT_QuestMode", common.fill("mossy", stones=_mossy())))
    return pics


def _speech(caption: str) -> str:
    common.check_glyphs(caption, common.CJK_FONT, common.ASSETS / "bake" / "art_ui.py", "the guide's invitation")
    size = draw.fit(caption, 15, 170)
    lines = caption.split("\n")
    top = 59 - (len(lines) - 1) * size * 0.6 + size * 0.35
    return "".join(f'<text x="205" y="{fmt(top + i * size * 1.2)}" font-family="{draw.SANS}" font-weight="bold" '
                   f'font-size="{fmt(size)}" text-anchor="middle" fill="#3b2412">{common.escape(line)}</text>'
                   for i, line in enumerate(lines))


def _mossy() -> str:
    out = []
    for i, (x, w, h) in enumerate(((0, 58, 34), (50, 70, 44), (112, 52, 30), (158, 80, 40), (232, 50, 28),
                                   (272, 56, 38))):
        top = 60 - h
        out.append(f'<path d="M{x} 60 V{top + 10} C{x} {top + 2} {x + 8} {top} {x + w / 2} {top} '
                   f'C{x + w - 8} {top} {x + w} {top + 3} {x + w} {top + 11} V60 Z" fill="url(#stone)" '
                   f'stroke="#1a1614" stroke-width="1"/>'
                   f'<path d="M{x + 4} {top + 8} C{x + 14} {top + 1} {x + w - 14} {top + 1} {x + w - 4} {top + 8} '
                   f'C{x + w - 10} {top + 5} {x + 10} {top + 5} {x + 4} {top + 8} Z" fill="url(#moss)"/>')
        rune = RUNES[i % 5]
        out.append(f'<path d="{rune.glyph}" transform="translate({fmt(x + w / 2 - 13)} {fmt(top + 10)}) scale(0.5)" '
                   f'fill="none" stroke="#0e0c0a" stroke-width="4" stroke-linecap="round" opacity="0.7"/>')
    return "".join(out)


def pictures() -> list[Pic]:
    return easy_hints() + quest_helps() + help_screen()
