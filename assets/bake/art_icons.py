"""Item tiles, shop goods, medals, emblems, map pieces, digits, menu buttons, flags and the window icon."""

from __future__ import annotations

import math

from bake import common, draw
from bake.art_panels import panel
from bake.art_play import _brass_defs, _svg
from bake.art_ui import button, lettering
from bake.catalog import Pic, fmt
from bake.draw import SERIF, sym, text, well

IM2, QM, ACH, VER, NAT = "image2-hd", "AT_QuestMode", "AT_Achievement", "AT_Version", "AT_Nations"


_WAX = ('<radialGradient id="wax" cx="0.38" cy="0.34" r="0.75"><stop offset="0" stop-color="#d4533a"/>'
        '<stop offset="0.55" stop-color="#9c2416"/><stop offset="1" stop-color="#4a0c06"/></radialGradient>')


def _wax_seal(cx: float, cy: float, r: float) -> str:
    """A red wax seal with a pressed rim, wide enough to hide a stage number under a lock."""
    points = []
    for i in range(32):
        a, ri = math.radians(i * 360 / 32), r - (0.7 if i % 2 else 0)
        points.append(f"{fmt(cx + ri * math.cos(a))} {fmt(cy + ri * math.sin(a))}")
    edge = "M" + " L".join(points)
    return (f'<path d="{edge} Z" fill="#000" opacity="0.4" transform="translate(0.6 1)"/>'
            f'<path d="{edge} Z" fill="url(#wax)" stroke="#3a0804" stroke-width="0.8" stroke-linejoin="round"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r - 3.6)}" fill="none" stroke="#5a120a" stroke-width="1.2"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r - 3.6)}" fill="none" stroke="#e07a5e" stroke-width="0.6" '
            f'opacity="0.5" transform="translate(-0.5 -0.5)"/>')


def tile(name: str, art: str, bed: str = "slate", mark: str = "", mark_c: str = "#ffffff", sheet: str = IM2,
         w: float = 42, fs: float = 12, anchor: str = "end", tx: float | None = None, ty: float | None = None) -> Pic:
    pal = common.palette()
    c_hi, c, c_lo = (pal[k] for k in {"slate": ("slate_hi", "slate", "slate_lo"),
                                      "teal": ("teal", "teal_lo", "slate_lo"),
                                      "violet": ("violet", "violet_lo", "slate_lo"),
                                      "red": ("red", "red_lo", "slate_lo"),
                                      "gold": ("orange", "orange_lo", "slate_lo"),
                                      "blue": ("blue", "blue_lo", "slate_lo"),
                                      "green": ("green", "green_lo", "slate_lo")}[bed])
    if mark:
        common.check_glyphs(mark, common.CJK_FONT, common.ASSETS / "bake" / "art_icons.py", name)
    svg = common.fill("tile", w=fmt(w), h=fmt(w), iw=fmt(w - 3), ih=fmt(w - 3), jw=fmt(w - 7), jh=fmt(w - 7),
                      gw=fmt(w * 0.55), c_hi=c_hi, c=c, c_lo=c_lo, art=art, mark=common.escape(mark),
                      mark_c=mark_c, mark_o="#1a0e06", fs=fmt(fs), anchor=anchor,
                      tx=fmt(tx if tx is not None else w - 5), ty=fmt(ty if ty is not None else w - 6),
                      symbols=draw.symbols())
    return Pic(name, w, w, sheet, svg)


ITEMS = [  # (symbols with centre and size in a 42 box, bed colour, mark)
    ([("whirl", 21, 21, 32)], "teal", ""),
    ([("crackstone", 19, 16, 26), ("hammer", 25, 26, 24)], "red", ""),
    ([("flame", 15, 22, 22), ("flame", 26, 24, 18), ("plus", 31, 12, 13)], "blue", ""),
    ([("flask", 23, 18, 28), ("flame", 12, 30, 14), ("flame", 32, 31, 11)], "violet", ""),
    ([("leap", 21, 21, 32)], "green", ""),
    ([("brush", 21, 21, 32)], "violet", ""),
    ([("spark", 21, 26, 22)], "gold", "+100"),
    ([("spark", 21, 24, 32)], "gold", "+500"),
    ([("starburst", 19, 23, 30)], "red", "x2"),
    ([("flame", 18, 23, 30)], "blue", "x2"),
]


def items() -> list[Pic]:
    pics = []
    for i, (syms, bed, mark) in enumerate(ITEMS, start=1):
        art = "".join(sym(n, x, y, s, 42) for n, x, y, s in syms)
        if mark.startswith("+"):  # the points bonus reads under the spark
            on = tile(f"citem{i}_on.png", art, bed, mark, "#fff3a0", fs=11, anchor="middle", tx=21, ty=13)
        else:
            on = tile(f"citem{i}_on.png", art, bed, mark, fs=13)
        pics.append(on)
        pics.append(Pic(f"citem{i}_L.png", 42, 42, IM2, on.svg))
        pics.append(Pic(f"citem{i}_off.png", 42, 42, IM2, derive=("grey", on.name, 0.9)))
    for n, mult in (("03", "x2"), ("08", "x3")):
        t = tile(f"shop_item_{n}.png", sym("satchel", 19, 23, 30, 42), "gold", mult, "#fff3a0", fs=13)
        pics += [t, Pic(f"shop_item_{n}_off.png", 42, 42, IM2, derive=("grey", t.name, 0.9))]
    goods = (("gem_shop_01", [("gem", 14, 20, 20), ("gem", 28, 18, 18), ("gem", 21, 30, 20)]),
             ("gem_shop_02", [("pouch", 22, 22, 38)]), ("gem_shop_03", [("casket", 22, 22, 40)]),
             ("shop_item_05", [("coins", 22, 22, 36)]), ("shop_item_04", [("purse", 22, 22, 38)]),
             ("shop_item_06", [("sack", 22, 22, 40)]), ("shop_item_07", [("chest", 22, 22, 42)]))
    for n, syms in goods:
        pics.append(Pic(f"{n}.png", 44, 44, IM2, _svg(44, 44, "".join(sym(s, x, y, z, 44) for s, x, y, z in syms))))
    defs = _brass_defs()
    pics += [
        Pic("item_icon_bg.png", 46, 46, IM2, _svg(46, 46, draw.square_socket(23, 23, 42, 46), defs)),
        Pic("item_select.png", 50, 50, IM2, _glow_frame(50, 50, 8)),
        Pic("circle.png", 26, 26, IM2, _svg(26, 26, '<circle cx="13" cy="13" r="12" fill="#7d1a14" stroke="#2a0604" '
                                                      'stroke-width="1.2"/><path d="M6 9 A8 8 0 0 1 13 4.5" stroke="#fff" '
                                                      'stroke-width="1.2" fill="none" opacity="0.4"/>')),
        Pic("shop_spirit_7.png", 48, 48, IM2, _svg(48, 48, sym("flame", 20, 25, 40, 48) +
                                                   text("+7", 31, 7, 20, 48, "#ffffff", "#0a2a4a", 4))),
        Pic("transbg.png", 12, 12, IM2, _svg(12, 12, "")),
        Pic("nickname_edit_box.png", 187, 37.5, IM2, _svg(187, 37.5, well(1, 1, 186, 36.5, 37.5, 8) +
                                                          '<rect x="0.5" y="0.5" width="186" height="36.5" rx="8" '
                                                          'fill="none" stroke="url(#brass)" stroke-width="1"/>', defs)),
    ]
    return pics


def _glow_frame(w: float, h: float, r: float, colour: str = "#ffe27a") -> str:
    return _svg(w, h, f'<rect x="2.5" y="2.5" width="{fmt(w - 5)}" height="{fmt(h - 5)}" rx="{r}" fill="none" '
                      f'stroke="{colour}" stroke-width="3.5" filter="url(#gl)"/>'
                      f'<rect x="2.5" y="2.5" width="{fmt(w - 5)}" height="{fmt(h - 5)}" rx="{r}" fill="none" '
                      f'stroke="#fff8d8" stroke-width="1.4"/>',
                '<filter id="gl" x="-0.2" y="-0.2" width="1.4" height="1.4"><feGaussianBlur stdDeviation="1.3"/></filter>')


def digits() -> list[Pic]:
    pics = [lettering(f"stage_{n}.png", 44, 28, str(n), ("#ffffff", "#f4f0e8", "#cfc6b8"), 22, sheet=IM2,
                      outline="#1a0e06", ow=4) for n in range(1, 21)]
    pics += [lettering(f"quest_no_{n}.png", 13, 18, str(n), ("#ffffff", "#f4f0e8", "#cfc6b8"), 16, sheet=QM,
                       outline="#1a0e06", ow=3, shadow=0.3) for n in range(10)]
    pics.append(Pic("quest_no_blank.png", 1, 1, QM, _svg(1, 1, "")))
    light = ("#ffffff", "#f6ecd0", "#d8c090")
    pics.append(Pic("img_version_blank.png", 1, 1, VER, _svg(1, 1, "")))
    pics.append(lettering("img_version_v.png", 8, 12, "v", light, 11, sheet=VER, ow=2, shadow=0))
    pics.append(lettering("img_version_c.png", 5, 12, ".", light, 11, sheet=VER, ow=2, shadow=0))
    pics += [lettering(f"img_version_{n}.png", 8, 12, str(n), light, 11, sheet=VER, ow=2, shadow=0) for n in range(10)]
    for amount in sorted(REWARD_AMOUNTS):
        pics.append(lettering(f"reward_x{amount}.png", 48, 14, f"x{amount:,}", ("#5a3414", "#3b2412", "#2a1606"), 12,
                              sheet=QM, outline="#fff3d0", ow=2, shadow=0, family=SERIF))
    return pics


# The amounts of the daily reward table that the server hands out, and a few more that it may.
REWARD_AMOUNTS = {1, 2, 3, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 3000, 5000, 10000}

# Metals of the medals, plainest first: each series takes as many as it has steps.
METALS = [("#f4c8a0", "#b8703c", "#5a2c0c"),  # bronze
          ("#ffffff", "#c8ccd0", "#5c646c"),  # silver
          ("#fff6c0", "#f2c230", "#8a5a04"),  # gold
          ("#ffffff", "#dfe8f0", "#6a7f96"),  # platinum
          ("#ffe0d0", "#e0483a", "#6a0c08"),  # ruby gold
          ("#f8f0ff", "#b07af0", "#3a1270")]  # amethyst


def badges() -> list[Pic]:
    series = (("level", "mapflag", (10, 20, 30, 70, 120, 180)), ("tuple", "cross", (2, 3, 4, 5, 6)),
              ("combo", "chain", (1, 3, 5, 7)), ("spirit", "flame", (50, 100, 150)),
              ("turn_score", "starburst", (5000, 10000, 20000, 40000)), ("ice_turn", "snowflake", (50, 100, 200)))
    pics = []
    for key, icon, steps in series:
        for i, n in enumerate(steps):
            m_hi, m, m_lo = METALS[i]
            figure = f"{n // 1000}K" if key == "turn_score" else str(n)
            fs = 11 if len(figure) <= 2 else 9.5
            art = sym(icon, 19, 23, 17, 38, 'opacity="0.95"')
            pics.append(Pic(f"badge_{key}_{n}.png", 38, 38, ACH,
                            common.fill("medal", m_hi=m_hi, m=m, m_lo=m_lo, art=art, figure=figure, fs=fs,
                                        ty=fmt(31), symbols=draw.symbols())))
    pics.append(Pic("badge_none.png", 38, 38, ACH, common.fill("medal", m_hi="#5a524c", m="#34302c", m_lo="#141210",
                                                              art="", figure="", fs=10, ty=20, symbols="")))
    return pics


def emblems() -> list[Pic]:
    pal = common.palette()
    modes = (("easy", "gold"), ("normal", "green"), ("hard", "red"), ("quest", "teal"))
    art = {"easy": ('<path d="M32 14 L36 28 L50 32 L36 36 L32 50 L28 36 L14 32 L28 28 Z" fill="#fff8d0" '
                    'stroke="#8a5a04" stroke-width="1.2"/>'),
           "normal": ('<path d="M32 12 C40 20 46 28 46 36 C46 44 40 50 32 50 C24 50 18 44 18 36 C18 28 24 20 32 12 Z" '
                      'fill="#e4ffd0" stroke="#1c4d12" stroke-width="1.3"/><path d="M32 22 V48" stroke="#1c4d12" '
                      'stroke-width="1.5"/>'),
           "hard": ('<path d="M32 11 C35 20 44 24 44 35 C44 44 38 51 32 51 C26 51 20 44 20 35 C20 28 25 25 26 18 '
                    'C28 23 30 25 31 26 C31 20 30 15 32 11 Z" fill="#ffe0c8" stroke="#5a120a" stroke-width="1.3"/>'),
           "quest": ('<path d="M32 13 L47 22 V42 L32 51 L17 42 V22 Z" fill="none" stroke="#d8fff6" stroke-width="3" '
                     'stroke-linejoin="round"/><path d="M32 22 V42 M24 27 L40 37" stroke="#d8fff6" stroke-width="3" '
                     'stroke-linecap="round"/>')}
    pics = []
    for mode, colour in modes:
        c_hi, c, c_lo = (pal[f"{colour}_hi"], pal[colour], pal[f"{colour}_lo"])
        svg = common.fill("emblem", w=64, c_hi=c_hi, c=c, c_lo=c_lo, art=art[mode], symbols="")
        pics.append(Pic(f"main_{mode}_mode_button.png", 64, 64, QM, svg))
        if mode != "quest":
            pics.append(Pic(f"classic_{mode}_mode_icon.png", 31, 31, QM,
                            common.fill("emblem", w=31, c_hi=c_hi, c=c, c_lo=c_lo, art=art[mode], symbols="")))
            stone = _stage_stone(c_hi, c, c_lo)
            pics.append(Pic(f"classic_{mode}_stone.png", 62, 62, QM, stone))
    lock = common.fill("emblem", w=64, c_hi="#b8b4ae", c="#7a766f", c_lo="#3a3734",
                       art=sym("padlock", 32, 32, 34, 64), symbols=draw.symbols())
    pics.append(Pic("stage_hard_lock.png", 64, 64, QM, lock))
    return pics


def _stage_stone(c_hi: str, c: str, c_lo: str) -> str:
    return _svg(62, 62, '<ellipse cx="32" cy="35" rx="28" ry="26" fill="#000" opacity="0.5" filter="url(#s)"/>'
                        '<path d="M31 3 C47 3 59 14 59 30 C59 47 47 58 31 58 C15 58 3 47 3 30 C3 14 15 3 31 3 Z" '
                        'fill="url(#st)"/><ellipse cx="31" cy="30" rx="19" ry="18" fill="url(#face)"/>'
                        '<ellipse cx="20" cy="15" rx="9" ry="5" transform="rotate(-30 20 15)" fill="#fff" opacity="0.35"/>',
                f'<radialGradient id="st" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{c_hi}"/>'
                f'<stop offset="0.55" stop-color="{c}"/><stop offset="1" stop-color="{c_lo}"/></radialGradient>'
                f'<radialGradient id="face" cx="0.6" cy="0.65" r="0.7"><stop offset="0" stop-color="{c}"/>'
                f'<stop offset="1" stop-color="{c_lo}"/></radialGradient>'
                '<filter id="s" x="-0.2" y="-0.2" width="1.4" height="1.4"><feGaussianBlur stdDeviation="1.5"/></filter>')


def map_pieces() -> list[Pic]:
    defs = _brass_defs()
    stars3 = lambda lit: "".join(  # noqa: E731
        sym("star", 9 + 18 * i, 9, 16, 18, "" if i < lit else 'opacity="0.0"') +
        ("" if i < lit else '<path d="M{x} 1.5 l2.1 4.9 5.3 .4 -4 3.5 1.3 5.2 -4.7 -2.9 -4.7 2.9 1.3 -5.2 -4 -3.5 '
         '5.3 -.4 z" fill="#3a3028" stroke="#8a7456" stroke-width="0.9"/>'.format(x=fmt(9 + 18 * i)))
        for i in range(3))

    def dots(name, w, h, vertical, colour, arrow=None):
        n = 4 if not vertical or h > 30 else 3
        body = ""
        for i in range(n):
            t = (i + 0.5) / n
            x, y = (w / 2, h * t) if vertical else (w * t, h / 2)
            body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="2.6" fill="{colour}" stroke="#1a0e06" stroke-width="0.8"/>'
        if arrow == "right":
            body += f'<path d="M{w - 9} 1 L{w - 1} 5 L{w - 9} 9 Z" fill="{colour}" stroke="#1a0e06" stroke-width="0.8"/>'
        elif arrow == "left":
            body += f'<path d="M9 1 L1 5 L9 9 Z" fill="{colour}" stroke="#1a0e06" stroke-width="0.8"/>'
        elif arrow == "down":
            body += f'<path d="M1 {h - 9} L5 {h - 1} L9 {h - 9} Z" fill="{colour}" stroke="#1a0e06" stroke-width="0.8"/>'
        return Pic(name, w, h, QM, _svg(w, h, body))

    dull, lit, teal = "#8a7a64", "#ffd23c", "#3fd0c0"
    pics = [Pic("quest_locked.png", 36, 44, QM, _svg(36, 44, _wax_seal(18, 22, 17.5) + sym("padlock", 18, 22, 25, 44),
                                                      _WAX)),
            Pic("quest_star.png", 17, 17, QM, _svg(17, 17, sym("star", 8.5, 8.5, 17, 17))),
            Pic("quest_star_deck.png", 54, 18, QM, _svg(54, 18, stars3(0))),
            dots("quest_dot_horz.png", 34, 10, False, dull), dots("quest_dot_horz_cur.png", 34, 10, False, lit, "right"),
            dots("quest_dot_horz_cur_reverse.png", 34, 10, False, lit, "left"),
            dots("quest_dot_vert.png", 10, 36, True, dull), dots("quest_dot_vert_cur.png", 10, 36, True, lit, "down"),
            dots("quest_dot_horz_color.png", 32, 10, False, teal), dots("quest_dot_vert_color.png", 10, 20, True, teal),
            Pic("quest_level_bg.png", 54, 54, QM, _svg(54, 54, '<rect x="1" y="1" width="52" height="52" rx="8" '
                                                                'fill="url(#brass)"/>' + well(3, 3, 51, 51, 54, 7), defs)),
            Pic("quest_level_bg_select.png", 62, 62, QM, _glow_frame(62, 62, 10, "#7ff0e0"))]
    pics += [Pic(f"quest_star_0{n}.png", 54, 18, QM, _svg(54, 18, stars3(n))) for n in (1, 2, 3)]
    return pics


def menu() -> list[Pic]:
    pics = [Pic("main_force.png", 280, 170, QM, _svg(280, 170,
                '<ellipse cx="140" cy="85" rx="138" ry="83" fill="url(#h)"/>'
                + "".join(f'<path d="M140 85 L{140 + 130 * c:.1f} {85 + 78 * s:.1f}" stroke="#ffe9a8" stroke-width="3" '
                          f'opacity="0.25" filter="url(#b)"/>'
                          for c, s in ((1, 0), (-1, 0), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))),
                '<radialGradient id="h"><stop offset="0" stop-color="#fff2c0" stop-opacity="0.55"/>'
                '<stop offset="0.5" stop-color="#ffb040" stop-opacity="0.25"/><stop offset="1" stop-color="#ff8a20" '
                'stop-opacity="0"/></radialGradient><filter id="b" x="-0.1" y="-0.1" width="1.2" height="1.2">'
                '<feGaussianBlur stdDeviation="3"/></filter>')),
            Pic("main_icon_gold.png", 22, 22, QM, _svg(22, 22, sym("coin", 11, 11, 22, 22))),
            Pic("main_spirit_bottle.png", 14, 26, QM, _svg(14, 26, sym("bottle", 7, 13, 26, 26))),
            button("main_icon_plus.png", 25, 25, "green", "", 10, pad=1, radius=7,
                   art='<path d="M12.5 7 V18 M7 12.5 H18" stroke="#0c3a08" stroke-width="5" stroke-linecap="round"/>'
                       '<path d="M12.5 7 V18 M7 12.5 H18" stroke="#fff" stroke-width="2.6" stroke-linecap="round"/>')]
    for n, icon in (("shop", "purse"), ("ranking", "trophy"), ("achievement", "medal"), ("help", "question"),
                    ("setting", "cog")):
        pics.append(button(f"main_btn_{n}.png", 61, 58, "slate", "", 10, pad=2, radius=12,
                           art=sym(icon, 30.5, 30, 40, 58)))
    pics.append(button("btn_menu_back.png", 28, 48, "slate", "", 10, pad=1.5, radius=8,
                       art=sym("arrowleft", 14, 24, 20, 48)))
    pics.append(button("common_back_button.png", 60, 64, "red", "", 10, pad=3, radius=9,
                       art='<path d="M20 0 V8 M40 0 V8" stroke="#c59a45" stroke-width="3"/>' +
                           sym("arrowleft", 30, 30, 34, 64)))
    pics[-1].sheet = IM2
    h = 64
    pics.append(panel("common_title_bg.png", 319, h, (0, 0, 319, 64), [draw.plate(159.5, 28, 190, 40, h)], IM2,
                      leaf="dark", inset=4, radius=6, corner=10, seed=70))
    # Eight small rune glyphs round a ring, fading one after another, so that it reads as busy while still.
    from bake.catalog import RUNES

    glyphs = [RUNES[i % 5].glyph for i in range(8)]
    ring = "".join(f'<g transform="rotate({a} 24 24) translate(24 8.5) scale(0.24) translate(-26 -26)" opacity="'
                   f'{1 - i * 0.1:.2f}"><path d="{g}" fill="none" stroke="#fff6d8" stroke-width="6" '
                   f'stroke-linecap="round" stroke-linejoin="round"/></g>'
                   for i, (a, g) in enumerate(zip(range(0, 360, 45), glyphs)))
    pics.append(Pic("loading.png", 48, 48, IM2, _svg(48, 48, '<circle cx="24" cy="24" r="15.5" fill="none" '
                    'stroke="#fff6d8" stroke-width="1.2" opacity="0.45"/><circle cx="24" cy="24" r="10" fill="none" '
                    'stroke="#fff6d8" stroke-width="0.6" stroke-dasharray="2 2" opacity="0.4"/>' + ring)))
    return pics


def options() -> list[Pic]:
    defs = _brass_defs()
    box = ('<rect x="2" y="2" width="22" height="22" rx="5" fill="url(#brass)"/>' + well(4, 4, 22, 22, 26, 4))
    return [
        Pic("option_checkbox_off.png", 26, 26, QM, _svg(26, 26, box, defs)),
        Pic("option_checkbox_on.png", 26, 26, QM, _svg(26, 26, box + sym("tick", 14, 14, 22, 26), defs)),
        Pic("option_slider_bg.png", 144.5, 13, QM, _svg(144.5, 13, well(1, 1.5, 143.5, 11.5, 13, 5) +
            '<rect x="1" y="1.5" width="142.5" height="10" rx="5" fill="none" stroke="url(#brass)" stroke-width="1"/>',
            defs)),
        Pic("option_slider_thumb.png", 26, 26, QM, _svg(26, 26, '<circle cx="13.5" cy="14" r="11" fill="#000" '
            'opacity="0.45"/>' + sym("coin", 13, 13, 26, 26))),
        Pic("option_mute.png", 38, 38, QM, _svg(38, 38, '<circle cx="19" cy="19" r="15.5" fill="none" stroke="#c8201a" '
            'stroke-width="3.6"/><path d="M8 8 L30 30" stroke="#c8201a" stroke-width="3.6" stroke-linecap="round"/>')),
    ]


def rewards() -> list[Pic]:
    stamp = ('<g transform="rotate(-14 24 24)" opacity="0.85"><circle cx="24" cy="24" r="19" fill="none" '
             'stroke="#c8201a" stroke-width="3"/><circle cx="24" cy="24" r="15" fill="none" stroke="#c8201a" '
             'stroke-width="1"/><path d="M14 24 L21 31 L34 16" fill="none" stroke="#c8201a" stroke-width="4.5" '
             'stroke-linecap="round" stroke-linejoin="round"/></g>')
    return [Pic("reward_gold.png", 36, 36, QM, _svg(36, 36, sym("coins", 18, 18, 34, 36))),
            Pic("reward_gem.png", 36, 36, QM, _svg(36, 36, sym("gem", 18, 18, 34, 36))),
            Pic("reward_stamp.png", 48, 48, QM, _svg(48, 48, stamp))]


def flags() -> list[Pic]:
    pics = []
    for path in sorted(common.FLAGS_DIR.glob("??.png")):
        pics.append(Pic(path.name, 20, 14, NAT, derive=("flag", str(path), 0)))
    if not pics:
        raise SystemExit(f"{common.FLAGS_DIR}: no flags; install famfamfam-flag-png")
    return pics


def window_icon() -> Pic:
    from bake.catalog import RUNES, _stone_params, inner

    stone = common.fill("rune", **_stone_params(RUNES[0]))
    return Pic("icon.png", 128, 128, None, _svg(128, 128, '<rect x="4" y="4" width="120" height="120" rx="26" '
               'fill="url(#bg)"/><rect x="4" y="4" width="120" height="120" rx="26" fill="none" stroke="url(#brass)" '
               f'stroke-width="5"/><g transform="translate(18 18) scale(1.77)">{draw.namespaced(inner(stone), "w")}</g>',
               _brass_defs() + '<radialGradient id="bg" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#4a2e1c"/>'
               '<stop offset="1" stop-color="#160c06"/></radialGradient>'))


def pictures() -> list[Pic]:
    return (items() + digits() + badges() + emblems() + map_pieces() + menu() + options() + rewards() + flags()
            + [window_icon()])
