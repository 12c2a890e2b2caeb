"""The play screens: book and pages, score panels and bars, lettering over the board, effects and the chance tray."""

from __future__ import annotations

import math

from bake import common, draw
from bake.art_ui import GOLD, lettering
from bake.catalog import RUNES, Pic, fmt, inner
from bake.draw import SERIF, socket, sym, text

PB, IM1 = "AT_PuzzleBoard", "image1-hd"


def _svg(w: float, h: float, body: str, defs: str = "") -> str:
    """A small one-off picture; its content is drawn in points."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(w)}" height="{fmt(h)}" '
            f'viewBox="0 0 {fmt(w)} {fmt(h)}"><defs>{draw.symbols()}{defs}</defs>{body}</svg>')


def backdrops() -> list[Pic]:
    herbs = ("M90 420 C95 380 100 340 96 300 M96 360 C80 350 72 338 70 325 M96 340 C112 330 120 318 122 305 "
             "M96 320 C84 312 78 300 78 290 M230 180 C236 150 240 120 236 100 M236 150 C222 140 216 128 216 118 "
             "M236 130 C250 122 256 110 256 100 M70 325 C78 322 84 326 86 332 M122 305 C114 304 108 310 108 316")
    stars = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in
                    ((80, 130, 2), (120, 110, 1.4), (170, 140, 2.2), (210, 120, 1.2), (250, 150, 1.8),
                     (100, 420, 1.6), (160, 440, 2), (230, 410, 1.4), (270, 450, 1.8)))
    charts = ("M80 130 L120 110 L170 140 L210 120 L250 150 M100 420 L160 440 L230 410 L270 450 "
              "M176 290 m-70 0 a70 70 0 1 0 140 0 a70 70 0 1 0 -140 0 M176 290 m-50 0 a50 50 0 1 0 100 0 "
              "a50 50 0 1 0 -100 0")
    title_runes = []
    for i, rune in enumerate(RUNES):
        stone = common.fill("rune", **_stone(rune))
        # An arc over the mode rows that keeps above them (lowest edge 233 from the top, y 335 from the bottom).
        x, y, s, rot = ((28, 196, 0.62, -14), (292, 196, 0.62, 12), (94, 214, 0.55, 8), (226, 214, 0.55, -8),
                        (160, 220, 0.5, 0))[i]
        title_runes.append(f'<g transform="translate({x - 26 * s} {y - 26 * s}) rotate({rot} {26 * s} {26 * s}) '
                           f'scale({s})" opacity="0.9">{draw.namespaced(inner(stone), f"t{i}")}</g>')
    scene = common.fill("title_scene")
    return [
        Pic("puzzle_ui_bg.png", 320, 568, PB, common.fill("book")),
        Pic("puzzle_page_01.png", 320, 568, None, common.fill("page", seed=51, drawing="")),
        Pic("puzzle_page_02.png", 320, 568, None, common.fill("page", seed=52, drawing=f'<path d="{charts}"/>'
                                                              f'<g fill="#6b4a2b" stroke="none">{stars}</g>')),
        Pic("puzzle_page_03.png", 320, 568, None, common.fill("page", seed=53, drawing=f'<path d="{herbs}"/>')),
        Pic("title_bg.png", 320, 568, None, common.fill("title", fs=46, runes="".join(title_runes), scene=scene,
                                                       symbols=draw.symbols())),
        Pic("common_ui_bg.png", 320, 568, None, common.fill("backdrop")),
        Pic("ui_bg.png", 320, 568, None, _svg(320, 568, '<rect width="320" height="568" fill="#000" opacity="0.7"/>')),
        Pic("gk-notification@2x.png", 15.5, 50, None, _svg(15.5, 50,
            '<rect x="0" y="0" width="15.5" height="50" rx="6" fill="#14100c" opacity="0.88"/>'
            '<rect x="0.5" y="0.5" width="14.5" height="49" rx="5.5" fill="none" stroke="#c59a45" '
            'stroke-opacity="0.7"/>')),
        Pic("particle_01.png", 16, 16, None, _svg(16, 16,
            '<circle cx="8" cy="8" r="8" fill="url(#dot)"/>',
            '<radialGradient id="dot"><stop offset="0" stop-color="#fff"/><stop offset="0.35" stop-color="#fff" '
            'stop-opacity="0.8"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')),
    ]


def _stone(rune, **state) -> dict:
    from bake.catalog import _stone_params

    return _stone_params(rune, **state)


def banners() -> list[Pic]:
    pics = [lettering(f"{n}.png", 240, 64, t, c, 44, sheet=IM1, outline=o, family=SERIF, spacing=1)
            for n, t, c, o in (("start", "START", GOLD, "#3a1c04"), ("complete", "COMPLETE", GOLD, "#3a1c04"),
                               ("no_spirit", "NO SPIRIT", ("#f0f6fa", "#a8bccb", "#5f7586"), "#10202c"),
                               ("timeover", "TIME OVER", ("#ffd6c8", "#ff5a3c", "#9a1408"), "#2a0402"))]
    pics += [lettering(f"{n}_font.png", 56, 16, t, c, 13, sheet=PB, ow=2.4)
             for n, t, c in (("easy", "EASY", ("#fff7c0", "#ffd23c", "#c08a06")),
                             ("normal", "NORMAL", ("#e4ffd0", "#6cd84c", "#23801c")),
                             ("hard", "HARD", ("#ffd8cc", "#ff5a40", "#a01808")))]
    pics.append(lettering("title_touch_text.png", 200, 24, "TOUCH TO START", ("#ffffff", "#fbeecb", "#e0c28a"), 17,
                          spacing=2))
    return pics


def result_banners() -> list[Pic]:
    def banner(name: str, h: float, word: str, sombre: bool = False, sockets: bool = False, laurel: bool = False):
        cloth = ("#5a5450", "#3a3532", "#1e1b1a") if sombre else ("#d8483c", "#9a1e1a", "#4e0c0c")
        top = 10
        body = (f'<path d="M10 {top + 8} L2 {top + 24} L12 {top + 40} L30 {top + 40} V{top + 8} Z" fill="{cloth[2]}"/>'
                f'<path d="M294 {top + 8} L302 {top + 24} L292 {top + 40} L274 {top + 40} V{top + 8} Z" fill="{cloth[2]}"/>'
                f'<path d="M24 {top} C100 {top - 6} 204 {top - 6} 280 {top} V{top + 36} C204 {top + 30} 100 {top + 30} '
                f'24 {top + 36} Z" fill="url(#cloth)" stroke="{cloth[2]}" stroke-width="1.2"/>'
                f'<path d="M28 {top + 4} C100 {top - 1} 204 {top - 1} 276 {top + 4}" fill="none" stroke="#fff" '
                f'stroke-opacity="0.35" stroke-width="1"/>')
        if sombre:  # a ragged lower hem, torn in two places
            hem = " ".join(f"L{fmt(280 - 8 * i)} {fmt(top + 36 - (4 if i % 3 == 1 else 0) - (i % 2) * 2.5)}"
                           for i in range(33))
            body += (f'<path d="M280 {top + 30} {hem} L24 {top + 30} Z" fill="{cloth[1]}" stroke="{cloth[2]}" '
                     f'stroke-width="0.8"/>'
                     f'<path d="M96 {top + 36} l4 -11 l3 8 M210 {top + 36} l-3 -9 l5 6" fill="none" '
                     f'stroke="{cloth[2]}" stroke-width="1.4"/>')
        else:  # gold sparks at the folds for the festive ones
            body += "".join(sym("spark", x, h - y, 14, h) for x, y in ((20, top + 4), (284, top + 4), (12, top + 44),
                                                                     (292, top + 44)))
        fs = draw.fit(word, 30, 230, SERIF)
        body += text(word, 152, h - top - 27, fs, h, "url(#goldtext)" if not sombre else "#d8d2ca",
                     "#2a0a04" if not sombre else "#0c0a08", 4, SERIF)
        if sockets:
            for cx, cy in ((103, 38), (152, 34), (201, 30)):
                body += socket(cx, cy, 42, h)
        if laurel:
            body += sym("laurel", 152, 42, 84, h)
        defs = (f'<linearGradient id="cloth" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{cloth[0]}"/>'
                f'<stop offset="0.6" stop-color="{cloth[1]}"/><stop offset="1" stop-color="{cloth[2]}"/></linearGradient>'
                '<linearGradient id="goldtext" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fffbe0"/>'
                '<stop offset="0.5" stop-color="#ffd23c"/><stop offset="1" stop-color="#c07a06"/></linearGradient>'
                + _brass_defs())
        return Pic(name, 304, h, IM1, _svg(304, h, body, defs))

    star = Pic("puzzle_result_star.png", 46, 46, IM1, _svg(46, 46,
               '<circle cx="23" cy="23" r="21" fill="url(#halo)"/>' + sym("star", 23, 23, 42, 46),
               '<radialGradient id="halo"><stop offset="0" stop-color="#fff2a0" stop-opacity="0.9"/>'
               '<stop offset="1" stop-color="#ffd23c" stop-opacity="0"/></radialGradient>'))
    return [banner("puzzle_result_complete.png", 100, "COMPLETE"),
            banner("puzzle_result_gameover.png", 100, "GAME OVER", sombre=True),
            banner("puzzle_result_levelclear.png", 140, "LEVEL CLEAR", sockets=True),
            banner("puzzle_result_stageclear.png", 140, "STAGE CLEAR", sockets=True),
            banner("puzzle_result_stageclear_nostar.png", 140, "STAGE CLEAR", laurel=True), star]


def _brass_defs() -> str:
    pal = common.palette()
    return (f'<linearGradient id="brass" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{pal["brass_hi"]}"/>'
            f'<stop offset="0.5" stop-color="{pal["brass"]}"/><stop offset="1" stop-color="{pal["brass_lo"]}"/>'
            f'</linearGradient><linearGradient id="wellg" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{pal["well_lo"]}"/><stop offset="1" stop-color="{pal["well"]}"/></linearGradient>'
            f'<linearGradient id="plate" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{pal["slate_hi"]}"/>'
            f'<stop offset="0.5" stop-color="{pal["slate"]}"/><stop offset="1" stop-color="{pal["slate_lo"]}"/>'
            f'</linearGradient>')


def board_marks() -> list[Pic]:
    bracket = ("M4 16 V4 H16 M40 4 H52 V16 M52 40 V52 H40 M16 52 H4 V40")
    pics = [Pic("cursor.png", 56, 56, IM1, common.fill("cursor", path=bracket)),
            Pic("select.png", 52, 52, IM1, common.fill("circle"))]
    for i in range(4):
        c = 0.15 + 0.25 * i
        pics.append(Pic(f"hint_point_{i + 1:02d}.png", 26, 53, IM1,
                        common.fill("arrow", s0=fmt(max(0, c - 0.15)), s1=fmt(c), s2=fmt(min(1, c + 0.15)))))
    pics.append(Pic("life.png", 22, 32, IM1, common.fill("crystal", w=22, h=32, vb="0 0 22 32", cracks="M0 0",
                                                         crack_len=0, o=1, a="", b="", c="", d="", flash_r=0,
                                                         flash_o=0)))
    dirs = [(-1, -1), (1, -1), (-1, 1), (1, 1)]
    for step in range(1, 13):
        t = (step - 1) / 11
        crack = min(1, t * 2.5)
        burst = max(0, (t - 0.35) / 0.65)
        pieces = {}
        for k, (dx, dy) in zip("abcd", dirs):
            d = 6 * burst
            pieces[k] = (f"translate({fmt(dx * d)} {fmt(dy * d * 0.8)}) rotate({fmt(dx * 25 * burst)} 11 16)"
                         if burst else "")
        pics.append(Pic(f"life_effect_{step:02d}.png", 38, 38, IM1,
                        common.fill("crystal", w=38, h=38, vb="-8 -3 38 38",
                                    cracks="M11 2 L10 14 L12 18 L9 25 L11 31 M12 18 L20 17 M10 14 L3 16",
                                    crack_len=fmt(60 * crack), o=fmt(1 - 0.9 * burst ** 1.5), flash_r=fmt(6 + 10 * burst),
                                    flash_o=fmt(0.8 * math.sin(math.pi * min(1, burst * 1.3)) if burst else 0),
                                    **pieces)))
    return pics


def special_stones() -> list[Pic]:
    grey = dict(c_hi=common.palette()["grey_hi"], c=common.palette()["grey"], c_lo=common.palette()["grey_lo"],
                c_glow="#f4f2ee")
    from bake.catalog import _stone_params

    params = _stone_params(RUNES[3], **grey)
    params["glyph"] = "M19 18 C19 12 23 10 26.5 10 C31 10 34 13 34 17 C34 22 27 23 27 28 V30 M27 37.5 V38"
    q = Pic("puzzle_quest_question_stone.png", 52, 52, IM1, common.fill("rune", **params))
    poison = Pic("puzzle_quest_poison_stone.png", 52, 52, IM1, common.fill("poison"))
    return [q, poison]


def snow() -> list[Pic]:
    return [Pic(f"snow_0{i}.png", w, h, IM1, common.fill("snow", w=w, h=h, body=body))
            for i, (w, h, body) in enumerate((
                (314, 54, _snow_caps(314, 54)), (63, 320, _frost_edge(63, 320, left=True)),
                (294, 46, _drift(294, 46)), (70, 360, _frost_edge(70, 360, left=False))), start=1)]


def _snow_caps(w: float, h: float) -> str:
    parts = [f'<path d="M0 {h - 14} C40 {h - 22} 80 {h - 12} 120 {h - 18} C170 {h - 24} 220 {h - 12} 260 {h - 18} '
             f'C285 {h - 21} 300 {h - 16} {w} {h - 18} V{h - 8} H0 Z" fill="url(#snow)"/>']
    for x in range(8, int(w), 23):
        length = 6 + (x * 37 % 11)
        parts.append(f'<path d="M{x} {h - 9} l3 {length} l3 {-length} z" fill="url(#icicle)"/>')
    return "".join(parts)


def _drift(w: float, h: float) -> str:
    return (f'<path d="M0 {h} V{h - 20} C40 {h - 30} 90 {h - 18} 140 {h - 26} C190 {h - 34} 240 {h - 20} {w} {h - 28} '
            f'V{h} Z" fill="url(#snowv)"/>'
            f'<path d="M0 {h - 20} C40 {h - 30} 90 {h - 18} 140 {h - 26} C190 {h - 34} 240 {h - 20} {w} {h - 28}" '
            f'fill="none" stroke="#fff" stroke-width="1.5" opacity="0.9"/>')


def _frost_edge(w: float, h: float, left: bool) -> str:
    """Frost along a screen edge; `reach` is how far in from the edge it goes (the right one stays off the stones)."""
    mirror = "" if left else f' transform="translate({fmt(w)} 0) scale(-1 1)"'
    reach = w * 0.55 if left else w - 55
    body = [f'<rect width="{fmt(reach)}" height="{fmt(h)}" fill="url(#frostside)"/>']
    for i, y in enumerate(range(10, int(h), 34)):
        s = (5 + (i * 7 % 6)) * (1 if left else 0.6)
        x = s + (i * 13 % max(1, int(reach - 2 * s)))
        body.append(f'<g transform="translate({x} {y})" stroke="#fff" stroke-width="1" opacity="0.85">'
                    f'<path d="M0 {-s} V{s} M{-s * 0.87} {-s / 2} L{s * 0.87} {s / 2} M{-s * 0.87} {s / 2} '
                    f'L{s * 0.87} {-s / 2}"/></g>')
    return f"<g{mirror}>{''.join(body)}</g>"


def warning() -> Pic:
    return Pic("puzzle_warningbox.png", 77, 136, PB, _svg(77, 136,
               '<rect width="77" height="136" fill="#fff" mask="url(#m)"/>',
               '<filter id="b" x="-0.5" y="-0.5" width="2" height="2"><feGaussianBlur stdDeviation="8"/></filter>'
               '<mask id="m"><rect width="77" height="136" fill="#fff"/><rect x="12" y="14" width="53" height="108" '
               'rx="20" fill="#000" filter="url(#b)"/></mask>'))


def pictures() -> list[Pic]:
    return (backdrops() + banners() + result_banners() + board_marks() + special_stones() + snow() + [warning()])
