"""The score panels, goal wells, bottom shelf, chance tray and tutorial pointers of the play screens."""

from __future__ import annotations

from bake import common, draw
from bake.art_panels import panel
from bake.art_play import _brass_defs, _svg
from bake.catalog import RUNES, Pic, fmt, inner
from bake.draw import lamp, socket, square_socket, sym, text, well

PB = "AT_PuzzleBoard"
# The amber run of the classic score bar, top to bottom.
SCORE_FILL = [(0, "#ffc75a"), (0.5, "#f08a1e"), (1, "#b0520a")]
# The same run lighter, for the goal wells' fills, which are shown faintly.
GOAL_FILL = [(0, "#ffe070"), (0.5, "#ffb030"), (1, "#e07010")]


def _rect(x0, y0, x1, y1, h, r, fill, extra=""):
    return (f'<rect x="{fmt(x0)}" y="{fmt(h - y1)}" width="{fmt(x1 - x0)}" height="{fmt(y1 - y0)}" rx="{fmt(r)}" '
            f'fill="{fill}" {extra}/>')


def _clear_below(y: float, h: float, parts: list[str]) -> str:
    """The parts, kept off the strip under y right of x 43, where the top row of stones lies."""
    clip = f"M0 0 H318 V{fmt(h - y)} H43 V{fmt(h)} H0 Z"
    return f'<clipPath id="topstones"><path d="{clip}"/></clipPath><g clip-path="url(#topstones)">{"".join(parts)}</g>'


def _rune_band(x0: float, x1: float, y: float, h: float) -> str:
    """The five rune glyphs inlaid in gold along a thin brass rule: ornament for the panel's top, which holds no
    figure."""
    s, gap = 0.4, 10.5
    step = (x1 - x0) / len(RUNES)
    xs = [x0 + step * (i + 0.5) for i in range(len(RUNES))]
    cy = h - y
    rule = "".join(f'M{fmt(a + gap)} {fmt(cy)} H{fmt(b - gap)} ' for a, b in zip([x0 - gap] + xs, xs + [x1 + gap]))
    glyphs = "".join(
        f'<g transform="translate({fmt(x - 26 * s)} {fmt(cy - 26 * s)}) scale({s})" fill="none" '
        f'stroke-linecap="round" stroke-linejoin="round">'
        f'<path d="{r.glyph}" stroke="#000" stroke-opacity="0.55" stroke-width="5.4" transform="translate(1.2 1.4)"/>'
        f'<path d="{r.glyph}" stroke="#d9b25a" stroke-width="4"/></g>' for x, r in zip(xs, RUNES))
    return (f'<path d="{rule}" stroke="#000" stroke-opacity="0.5" stroke-width="1.6" transform="translate(0 0.6)"/>'
            f'<path d="{rule}" stroke="#c59a45" stroke-width="1"/>' + glyphs)


def score_panels() -> list[Pic]:
    h = 98
    classic = [socket(31, 34, 52, h), well(62, 52, 276, 66, h, 7), well(98.5, 47.5, 288.5, 51.5, h, 2),
               sym("snowflake", 91, 49.5, 10, h), well(48, 26, 306, 46, h, 6), _rune_band(64, 296, 79.5, h)]
    pics = [panel("puzzle_ui_score.png", 318, h, (0, 13, 318, 98), [_clear_below(13, h, classic)], PB, leaf="dark",
                  inset=5, radius=10, seed=61, corner=10)]
    h = 116
    quest = [socket(32, 34, 52, h), lamp(67, 32, 4.5, h), lamp(71, 47, 4.5, h), lamp(59, 59, 4.5, h),
             well(2, 73, 76, 91, h, 6), well(80, 46, 314, 114, h, 6), well(163, 32, 295, 42, h, 5)]
    pics.append(panel("puzzle_ui_score_quest.png", 318, h, (0, 14, 318, 116), [_clear_below(14, h, quest)], PB,
                      leaf="dark", inset=4,
                      radius=10, seed=62, corner=0))
    defs = _brass_defs()
    for name, wells in (("type1", [(82, 47, 311, 111)]), ("type2-1", [(83, 97, 311, 113), (83, 48, 311, 94)]),
                        ("type2-2", [(90, 60, 196, 100), (205, 60, 311, 100)]),
                        ("type3", [(83, 97, 311, 113), (83, 48, 196, 94), (198, 48, 311, 94)])):
        body = "".join(well(*w, h, 5) for w in wells)
        pics.append(Pic(f"puzzle_ui_score_quest_{name}.png", 318, 116, PB, _svg(318, 116, body, defs)))
    for name, w, hh in (("bar1", 228, 62), ("bar2", 106, 40), ("bar3", 113, 46), ("bar4", 228, 16), ("bar5", 228, 46)):
        pics.append(_goal_fill(f"puzzle_ui_score_quest_{name}.png", w, hh))
    return pics


def _goal_fill(name: str, w: float, h: float) -> Pic:
    """A goal well's progress fill, in the well's shape. The screen shows it at opacity 40 of 255 behind the labels,
    where a flat pale fill only greys the well. This is drawn as the classic score bar is, an amber run lit from
    above with a gloss and a bright rim and shaded at its foot, in warm tints throughout (white would grey it), with a
    scale of tenths along its foot that the fill uncovers as it grows."""
    grad = ('<linearGradient id="f" x1="0" y1="0" x2="0" y2="1">' +
            "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in GOAL_FILL) + "</linearGradient>"
            '<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6c8" '
            'stop-opacity="0.95"/><stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></linearGradient>'
            f'<clipPath id="well"><rect width="{fmt(w)}" height="{fmt(h)}" rx="5"/></clipPath>')
    foot = h * 0.14
    tick = max(3.0, h * 0.22)
    # Tenths, the half twice as long.
    ticks = "".join(f'M{fmt(w * k / 10)} {fmt(h - foot)} v{fmt(-tick * (2 if k == 5 else 1))} ' for k in range(1, 10))
    body = (f'<g clip-path="url(#well)"><rect width="{fmt(w)}" height="{fmt(h)}" fill="url(#f)"/>'
            f'<rect width="{fmt(w)}" height="{fmt(h * 0.4)}" fill="url(#gloss)"/>'
            f'<rect y="{fmt(h - foot)}" width="{fmt(w)}" height="{fmt(foot)}" fill="#4a1c02" opacity="0.6"/>'
            f'<rect width="{fmt(w)}" height="1" fill="#fff2b0"/>'
            f'<path d="{ticks}" stroke="#fff2b0" stroke-width="1.4"/></g>')
    return Pic(name, w, h, PB, _svg(w, h, body, grad))


def bars() -> list[Pic]:
    def fill(name, w, h, stops, sheet=PB):
        grad = ('<linearGradient id="f" x1="0" y1="0" x2="0" y2="1">' +
                "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops) + "</linearGradient>")
        # Square ends: the bar is cut from the right as it fills, so it has no cap to lose.
        body = (f'<rect width="{fmt(w)}" height="{fmt(h)}" fill="url(#f)"/>'
                f'<rect x="0" y="0.6" width="{fmt(w)}" height="{fmt(h * 0.3)}" fill="#fff" opacity="0.3"/>'
                f'<rect y="{fmt(h - 0.8)}" width="{fmt(w)}" height="0.8" fill="#000" opacity="0.25"/>')
        return Pic(name, w, h, sheet, _svg(w, h, body, grad))

    return [fill("puzzle_ui_exp.png", 214, 14, SCORE_FILL),
            fill("puzzle_ui_exp_quest.png", 132, 10, [(0, "#fff2a0"), (0.5, "#f2c230"), (1, "#a87408")]),
            fill("in_game_ui_ice_bar.png", 190, 4, [(0, "#e8f8ff"), (0.5, "#8fd6f4"), (1, "#4f9fc8")])]


def glows() -> list[Pic]:
    def radial(name, w, stops, sheet=PB, r=0.5, cy=0.5):
        grad = (f'<radialGradient id="g" cx="0.5" cy="{cy}" r="{r}">' +
                "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops) +
                "</radialGradient>")
        return Pic(name, w, w, sheet, _svg(w, w, f'<rect width="{w}" height="{w}" fill="url(#g)"/>', grad))

    pics = [radial("spiritDown.png", 52, [(0, "#ff5a4a", 0.55), (0.6, "#ff3a2a", 0.35), (1, "#ff3a2a", 0)]),
            radial("spirit_09.png", 52, [(0, "#e8f8ff", 0.9), (0.4, "#9fe3ff", 0.55), (1, "#5ab4ee", 0)])]
    for i in (1, 2, 3):
        pics.append(radial(f"puzzle_ui_match{i}_on.png", 12,
                           [(0, "#ffffff", 1), (0.35, ("#fff2a0", "#bfeaff", "#ffc6a8")[i - 1], 0.9),
                            (1, ("#ffd23c", "#5ab4ee", "#ff6a4c")[i - 1], 0)]))
    plus = ('<path d="M9 3 V15 M3 9 H15" stroke="#0a2a4a" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M9 3 V15 M3 9 H15" stroke="url(#p)" stroke-width="3.4" stroke-linecap="round"/>')
    pics.append(Pic("number_spirit_plus.png", 18, 18, PB, _svg(18, 18, plus,
                    '<linearGradient id="p" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff"/>'
                    '<stop offset="1" stop-color="#5ab4ee"/></linearGradient>')))
    star_off = ('<path d="M11 2 L13.6 8.2 L20.3 8.7 L15.2 13 L16.8 19.6 L11 16 L5.2 19.6 L6.8 13 L1.7 8.7 L8.4 8.2 Z" '
                'fill="#3a3028" stroke="#8a7456" stroke-width="1.2" stroke-linejoin="round"/>')
    pics += [Pic("puzzle_ui_star_off.png", 22, 22, PB, _svg(22, 22, star_off)),
             Pic("puzzle_ui_star_on.png", 22, 22, PB, _svg(22, 22, sym("star", 11, 11, 21, 22)))]
    clock = (socket(27, 27, 48, 54, "url(#face)") +
             "".join(f'<path d="M27 {fmt(27 - 21)} v3" stroke="#ffd8c8" stroke-width="1.4" '
                     f'transform="rotate({a} 27 27)"/>' for a in range(0, 360, 30)))
    pics.append(Pic("puzzle_ui_score_timebackground.png", 54, 54, PB, _svg(54, 54, clock, _brass_defs() +
                    '<radialGradient id="face" cx="0.45" cy="0.4" r="0.7"><stop offset="0" stop-color="#b8321f"/>'
                    '<stop offset="1" stop-color="#4a0c06"/></radialGradient>')))
    pics.append(_small_button("puzzle_btn_help.png", 56, 22, "question"))
    return pics


def _small_button(name, w, h, icon, sheet=PB):
    from bake.art_ui import button

    return button(name, w, h, "slate", "", 10, icon="", sheet=sheet, pad=1.2,
                  art=sym(icon, w / 2, h / 2, h * 0.82, h))


def goal_icons() -> list[Pic]:
    pics = []
    def icon(name, art):
        return Pic(name, 34, 34, PB, _svg(34, 34, art))

    def figure(n):
        return text(str(n), 24, 5, 13, 34, "#ffffff", "#1a0e06", 3)

    for i in range(1, 6):
        pics.append(icon(f"quest_ui_type_combo{i}.png", sym("chain", 15, 19, 28, 34) + figure(i)))
        pics.append(icon(f"quest_ui_type_tuple{i}.png", sym("cross", 15, 19, 26, 34) + figure(i + 1)))
    from bake.catalog import _stone_params

    plain = common.fill("rune", **_stone_params(RUNES[1]))
    ice = common.fill("rune_ice", stone=inner(plain))
    pics.append(icon("quest_ui_type_ice.png", f'<g transform="translate(2 2) scale(0.577)">'
                     f'{draw.namespaced(inner(ice), "i")}</g>'))
    return pics


def goal_icons_late(question_svg: str, poison_svg: str) -> list[Pic]:
    from bake.catalog import _stone_params

    stone = common.fill("rune", **_stone_params(RUNES[2]))
    return [Pic("quest_ui_type_question.png", 34, 34, PB, _svg(34, 34, f'<g transform="translate(2 2) scale(0.577)">'
                f'{draw.namespaced(inner(question_svg), "q")}</g>')),
            Pic("quest_ui_type_poison.png", 34, 34, PB, _svg(34, 34, f'<g transform="translate(2 2) scale(0.577)">'
                f'{draw.namespaced(inner(stone), "s")}{draw.namespaced(inner(poison_svg), "p")}</g>'))]


def mission() -> list[Pic]:
    cards = [Pic("quest_ui_shape_card0.png", 22, 30, PB, _svg(22, 30,
                 '<rect x="1" y="1" width="20" height="28" rx="3" fill="#5a1410" stroke="#c59a45" stroke-width="1.2"/>'
                 '<rect x="4" y="4" width="14" height="22" rx="2" fill="none" stroke="#c59a45" stroke-width="0.7"/>'
                 '<path d="M11 8 L15 15 L11 22 L7 15 Z" fill="#c59a45" opacity="0.8"/>')),
             Pic("quest_ui_shape_card1.png", 22, 30, PB, _svg(22, 30,
                 '<rect x="1" y="1" width="20" height="28" rx="3" fill="url(#g-gold)" stroke="#9a6a0c" stroke-width="1.2"/>'
                 + sym("tick", 11, 15, 18, 30)))]
    top = panel("quest_mission_info_top.png", 288, 74, (0, 0, 288, 74), [], PB, inset=4, radius=10, corner=8,
                seed=63)
    center = panel("quest_mission_info_center.png", 288, 116, (0, 0, 288, 116), [], PB, leaf="dark", inset=4,
                   radius=10, corner=8, seed=64)
    icons = [Pic("quest_mission_info_icon_spirit.png", 44, 44, PB, _svg(44, 44, sym("flame", 22, 22, 40, 44))),
             Pic("quest_mission_info_icon_time.png", 44, 44, PB, _svg(44, 44, sym("hourglass", 22, 22, 40, 44)))]
    return cards + [top, center] + icons


def shelf() -> list[Pic]:
    h = 70
    parts = [square_socket(x, 33, 36, h) for x in (103, 140, 177, 214)]
    return [panel("puzzle_ui_menu_bg.png", 320, h, (0, 0, 320, 70), parts, PB, leaf="dark", inset=4, radius=8,
                  corner=10, seed=65)]


def chance() -> list[Pic]:
    defs = _brass_defs()
    tray = panel("chance_btn_bg.png", 63, 187, (0, 0, 63, 187), [], PB, leaf="slate", inset=3, radius=8, corner=0,
                 seed=66)

    def offer(name, icon, cx):
        h = 36
        body = (_rect(0.5, 0.5, 57.5, 35.5, h, 6, "url(#plate)", 'stroke="#c59a45" stroke-width="1"') +
                _rect(2, 2, 56, 13, h, 4, "#0c0806") + sym(icon, cx, 7, 9, h))
        return Pic(name, 58, 36, PB, _svg(58, 36, body, defs))

    selected = Pic("chance_icon_selected.png", 62, 40, PB, _svg(62, 40,
                   '<rect x="2" y="2" width="58" height="36" rx="7" fill="none" stroke="#ffe27a" stroke-width="3" '
                   'filter="url(#gl)"/><rect x="2" y="2" width="58" height="36" rx="7" fill="none" stroke="#fff6c8" '
                   'stroke-width="1.4"/>',
                   '<filter id="gl" x="-0.2" y="-0.2" width="1.4" height="1.4"><feGaussianBlur stdDeviation="1.2"/></filter>'))
    icons = [Pic(f"chance_icon_{n}.png", 22, 22, PB, _svg(22, 22, sym(s, cx, 11, sz, 22))) for n, s, cx, sz in
             (("crash", "hammer", 11, 21), ("score", "starburst", 11, 21), ("paint", "brush", 11, 21),
              ("spirit", "flame", 11, 21), ("time", "clock", 8.5, 16.5), ("gold", "coin", 11, 21),
              ("cash", "gem", 11, 21))]
    h = 262
    slide = panel("chance_slideBg.png", 245, h, (0, 0, 245, 262),
                  [well(24, 186, 86, 216, h, 6), well(52, 81, 193, 107, h, 8)], PB, inset=6, radius=10,
                  corner=10, seed=67)
    return [tray, offer("chance_icon_bg_gold.png", "coin", 10), offer("chance_icon_bg_gem.png", "gem", 26),
            selected, slide] + icons


def tutorial() -> list[Pic]:
    # A hand drawn pointing straight up with the fingertip at (22, 4), then turned so that it points up and left
    # with the tip on (9, 42) from the lower left.
    finger = ('<g transform="translate(9 10) rotate(-32) scale(0.8) translate(-22 -4)" stroke="#5a3414" stroke-width="1.3" '
              'stroke-linejoin="round"><path d="M17.5 27 V8 C17.5 2.5 26.5 2.5 26.5 8 V27 Z" fill="url(#skin)"/>'
              '<path d="M13 30 C13 24 17 22 21 23 H36 C40 23 42 26 42 30 V42 C42 48 37 52 31 52 H21 C15 52 13 48 '
              '13 43 Z" fill="url(#skin)"/>'
              '<path d="M13 34 C8 33 5 36 6 40 C7 44 12 46 16 45" fill="url(#skin)"/>'
              '<path d="M27 30 C30 28 33 28 35 30 M27 37 C30 35 33 35 35 37 M27 44 C30 42 33 42 35 44" fill="none" '
              'stroke-width="1"/><path d="M19.5 6 C19.5 4.5 21 3.8 22 3.8" fill="none" stroke="#fff" stroke-width="1.2" '
              'opacity="0.7"/></g>')
    skin = ('<linearGradient id="skin" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffe6cc"/>'
            '<stop offset="1" stop-color="#d8a070"/></linearGradient>')
    arrows = "".join(f'<g transform="rotate({a} 65 65)"><path d="M65 40 V10" stroke="#5a3414" stroke-width="6" '
                     f'stroke-linecap="round"/><path d="M65 40 V14" stroke="#ffd23c" stroke-width="3.4" '
                     f'stroke-linecap="round"/><path d="M57 18 L65 6 L73 18 Z" fill="#ffd23c" stroke="#5a3414" '
                     f'stroke-width="1.4" stroke-linejoin="round"/></g>' for a in range(0, 360, 45))
    marker = ('<path d="M3 3 H27 L15 23 Z" fill="url(#g-gold)" stroke="#6f4e1c" stroke-width="1.4" '
              'stroke-linejoin="round"/><path d="M7 5 H22" stroke="#fff" stroke-width="1.4" opacity="0.7"/>')

    def pointer(lit):
        c = "#ffe27a" if lit else "#c59a45"
        glow = '<path d="M15 34 L27 16 H20 V3 H10 V16 H3 Z" fill="#fff2a0" opacity="0.8" filter="url(#gl)"/>' if lit else ""
        return (glow + f'<path d="M15 34 L27 16 H20 V3 H10 V16 H3 Z" fill="{c}" stroke="#5a3414" stroke-width="1.6" '
                'stroke-linejoin="round"/><path d="M12 5 V17" stroke="#fff" stroke-width="1.4" opacity="0.7"/>')

    gl = '<filter id="gl" x="-0.3" y="-0.3" width="1.6" height="1.6"><feGaussianBlur stdDeviation="2"/></filter>'
    return [Pic("tutorial_finger.png", 44, 52, PB, _svg(44, 52, finger, skin)),
            Pic("tutorial_arrows.png", 130, 130, PB, _svg(130, 130, arrows)),
            Pic("hint_point.png", 30, 25, PB, _svg(30, 25, marker)),
            Pic("tutorial_UI_Button.png", 30, 36, PB, _svg(30, 36, pointer(False), gl)),
            Pic("tutorial_UI_Button_ON.png", 30, 36, PB, _svg(30, 36, pointer(True), gl))]


def pictures(question_svg: str, poison_svg: str) -> list[Pic]:
    return (score_panels() + bars() + glows() + goal_icons() + goal_icons_late(question_svg, poison_svg) + mission()
            + shelf() + chance() + tutorial())
