"""The framed boards of the popups, list screens, maps and play bars, each with its plates, wells and sockets."""

from __future__ import annotations

from bake import common, draw
from bake.catalog import Pic, fmt
from bake.draw import dots, plate, socket, square_socket, sym, text, well

LEAVES = {
    "parchment": ("parchment_hi", "parchment", "parchment_lo", "parchment_edge"),
    "dark": ("desk_hi", "desk", "desk_lo", "desk_lo"),
    "slate": ("slate_hi", "slate", "slate_lo", "slate_lo"),
}


def panel(name: str, w: float, h: float, frame: tuple[float, float, float, float], parts: list[str],
          sheet: str | None = None, leaf: str = "parchment", inset: float = 7, radius: float = 9,
          seed: int = 5, texture: float = 1.0, corner: float = 12) -> Pic:
    """A board whose frame spans `frame` (x0, y0, x1, y1 from the lower left), its leaf `inset` inside."""
    pal = common.palette()
    x0, y0, x1, y1 = frame
    fx, fy, fw, fh = x0, h - y1, x1 - x0, y1 - y0
    lx, ly, lw, lh = fx + inset, fy + inset, fw - 2 * inset, fh - 2 * inset
    f_hi, f, f_lo, f_edge = (pal[k] for k in LEAVES[leaf])
    svg = common.fill("panel", w=fmt(w), h=fmt(h), fx=fmt(fx), fy=fmt(fy), fw=fmt(fw), fh=fmt(fh), fr=fmt(radius),
                      lx=fmt(lx), ly=fmt(ly), lw=fmt(lw), lh=fmt(lh), lr=fmt(max(1, radius - inset / 2)),
                      f_hi=f_hi, f=f, f_lo=f_lo, f_edge=f_edge, seed=seed, texture=texture,
                      leaf_texture="paper" if leaf == "parchment" else "grain",
                      vignette=fmt(min(lw, lh) * 0.05), edge=fmt(min(lw, lh) * 0.12),
                      corners=draw.corners(fx, fy, fw, fh, corner) if corner else "", parts="\n".join(parts),
                      symbols=draw.symbols())
    return Pic(name, w, h, sheet, svg)


def popups() -> list[Pic]:
    pics = [
        panel("common_popup_bg.png", 320, 290, (12, 2, 308, 286), [plate(160, 258.5, 200, 40, 290)], "image2-hd"),
        panel("common_popup_bg_big.png", 320, 320, (12, 2, 308, 318), [plate(160, 296, 220, 36, 320)], "image2-hd",
              seed=8),
        panel("option_bg.png", 319, 328, (12, 2, 307, 326),
              [plate(159.5, 296.5, 200, 40, 328), sym("note", 57, 181, 30, 328), sym("speaker", 57, 132, 30, 328),
               dots(40, 290, 208, 328), dots(40, 290, 158, 328), dots(40, 290, 107, 328)],
              "AT_QuestMode", seed=9),
    ]
    cards = []
    for i, cx in enumerate((52.5, 106, 159.5, 213, 266.5), start=1):
        x0, y1 = cx - 25, 222
        cards.append(f'<rect x="{fmt(x0)}" y="{fmt(328 - y1 + 1.5)}" width="50" height="84" rx="5" fill="#000" '
                     f'opacity="0.3"/>'
                     f'<rect x="{fmt(x0)}" y="{fmt(328 - y1)}" width="50" height="84" rx="5" fill="#fff8e4" '
                     f'stroke="#9c7a45" stroke-width="1.2"/>'
                     f'<rect x="{fmt(x0 + 3)}" y="{fmt(328 - y1 + 3)}" width="44" height="15" rx="3" fill="#8f1e1c"/>')
        cards.append(text(str(i), cx, 205, 13, 328, "#fff3c0"))
    pics.append(panel("reward_bg.png", 319, 328, (12, 2, 307, 326), [plate(159.5, 296.5, 200, 40, 328)] + cards,
                      "AT_QuestMode", seed=10))
    # The ribbon: a pale band of cloth with folded ends.
    pics.append(Pic("common_popup_ribbon.png", 280, 119, "image2-hd", common.fill("ribbon")))
    pics.append(Pic("common_popup_dot_line.png", 230, 2, "image2-hd", _rule(230)))
    pics.append(Pic("common_dot_line.png", 255, 2, "image2-hd", _rule(255)))
    return pics


def _rule(w: float) -> str:
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(w)}" height="2" viewBox="0 0 {fmt(w)} 2">'
            f'{dots(1, w - 1, 1, 2, "#6b4a2b", 0.8, 3.2)}</svg>')


def boards() -> list[Pic]:
    """The tall boards of the list screens, under the header beam."""
    h = 503
    pics = [
        panel("shop_body_bg.png", 319, h, (2, 2, 317, 501),
              [well(32, 468, 134, 487, h, 9), socket(22, 477.5, 17, h), sym("coin", 22, 477.5, 16, h),
               well(251, 468, 307, 487, h, 9), socket(240, 477.5, 17, h), sym("gem", 240, 477.5, 16, h),
               f'<rect x="24" y="{fmt(h - 450)}" width="271" height="421.5" rx="6" fill="#fff8e0" opacity="0.55"/>'],
              "image2-hd", seed=12),
        panel("ranking_bg.png", 319, h, (2, 2, 317, 501),
              [well(16, 466, 303, 494, h, 8), well(16, 418, 303, 456, h, 8),
               f'<rect x="24" y="{fmt(h - 413.5)}" width="271" height="386.5" rx="6" fill="#fff8e0" opacity="0.55"/>'],
              "image2-hd", seed=13),
        panel("achievement_bg.png", 319, h, (2, 2, 317, 501),
              [well(16, 459, 303, 497, h, 8),
               f'<rect x="24" y="{fmt(h - 450)}" width="271" height="421.5" rx="6" fill="#fff8e0" opacity="0.55"/>'],
              "AT_QuestMode", seed=14),
    ]
    ih = 438
    item = [well(16, 395, 303, 433, ih, 8), dots(30, 290, 386, ih),
            sym("gem", 276, 371, 18, ih), dots(30, 290, 361, ih),
            f'<rect x="32" y="{fmt(ih - 357)}" width="254" height="74" rx="6" fill="#fff9e8" stroke="#9c7a45" '
            f'stroke-width="1"/>',
            f'<rect x="20" y="{fmt(ih - 266)}" width="279" height="150" rx="8" fill="#000" opacity="0.06"/>',
            square_socket(50, 58, 46, ih)] + [square_socket(x, 59, 46, ih) for x in (110, 163, 216, 269)]
    item.append(f'<path d="M80 {fmt(ih - 86)} V{fmt(ih - 30)}" stroke="#9c7a45" stroke-width="1.5" '
                f'stroke-dasharray="2 3"/>')
    pics.append(panel("item_body_bg.png", 319, ih, (2, 2, 317, 436), item, "image2-hd", seed=15))
    return pics


def maps() -> list[Pic]:
    h = 383
    header = [well(10, 333, 309, 380, h, 7)]
    classic = header + [socket(56.5, 356, 36, h), well(205.5, 340.5, 289.5, 372.5, h, 9),
                        common.fill("terrain", y=fmt(h - 331), hh=fmt(311.5), w=319, seed=3)]
    pal = common.palette()
    quest = header + [socket(56.5, 356, 36, h),
                      common.fill("emblem_inline", cx=56.5, cy=fmt(h - 356), r=17, c_hi=pal["teal_hi"], c=pal["teal"],
                                  c_lo=pal["teal_lo"]),
                      text("Tessarion", 81, 360, 16, h, "#ffe9a8", "#2a1606", 3, draw.SERIF, "start"),
                      well(205.5, 341.5, 289.5, 373.5, h, 9),
                      f'<rect x="30" y="{fmt(h - 328)}" width="282" height="85" rx="7" fill="#fff6dc" '
                      f'stroke="#9c7a45" stroke-width="1.4"/>',
                      common.fill("terrain", y=fmt(h - 238.5), hh=fmt(219), w=319, seed=4)]
    return [panel("classic_mode_bg.png", 319, h, (0, 0, 319, 383), classic, "AT_QuestMode", leaf="dark",
                  inset=6, seed=16),
            panel("quest_bg.png", 319, h, (0, 0, 319, 383), quest, "AT_QuestMode", leaf="dark",
                  inset=6, seed=17)]


def status() -> list[Pic]:
    h = 118
    parts = [well(60, 89, 260, 107, h, 9), well(36, 60, 142, 77, h, 8), well(178, 60, 284, 77, h, 8),
             sym("gem", 190, 68.5, 16, h), well(135, 40, 185, 56, h, 7)]
    for x in (89, 104.5, 120, 200, 215.5, 231):  # empty places of the six bottles
        parts.append(sym("bottle", x, 24, 26, h, 'opacity="0.3"'))
    return [panel("main_status_bg.png", 320, h, (0, 0, 320, 118), parts, "AT_QuestMode", leaf="dark",
                  inset=5, seed=18, corner=10)]


def rows() -> list[Pic]:
    return [
        panel("bg_main_menu_item.png", 216, 54, (0, 0, 216, 54), [socket(43, 27, 46, 54)], "AT_QuestMode",
              leaf="slate", inset=3.5, radius=12, corner=0, seed=19),
        panel("bg_main_quest_item.png", 216, 64, (0, 0, 216, 64), [socket(43, 32, 46, 64)], "AT_QuestMode",
              leaf="parchment", inset=3.5, radius=12, corner=0, seed=20),
    ]


def pictures() -> list[Pic]:
    return popups() + boards() + maps() + status() + rows()
