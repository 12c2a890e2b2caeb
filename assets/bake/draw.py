"""Drawing helpers of the catalogue: measured text, the symbol library, and the plates, wells and sockets that
the panel family lays over its board. All coordinates are points from the lower left corner of the picture."""

from __future__ import annotations

import functools
import re

from PIL import ImageFont

from bake import common

SANS = "Noto Sans CJK JP"
SERIF = "Liberation Serif"


def fmt(v: float) -> str:
    return f"{v:.2f}".rstrip("0").rstrip(".")


@functools.lru_cache(maxsize=None)
def _font(family: str, size10: int) -> ImageFont.FreeTypeFont:
    path = common.SERIF_FONT if family == SERIF else common.CJK_FONT
    return ImageFont.truetype(str(path), size10, index=0)


def text_width(text: str, size: float, family: str = SANS) -> float:
    return _font(family, round(size * 10)).getlength(text) / 10


def fit(text: str, size: float, width: float, family: str = SANS) -> float:
    """The size, at most `size`, at which the widest line of `text` fits in `width` points."""
    widest = max(text_width(line, size, family) for line in text.split("\n"))
    return size if widest <= width else size * width / widest


@functools.lru_cache(maxsize=None)
def symbols() -> str:
    """The <defs> content of the symbol library, filled with the palette."""
    svg = common.fill("symbols")
    return svg[svg.index("<defs>") + 6:svg.index("</defs>")]


def sym(name: str, cx: float, cy: float, size: float, h: float, extra: str = "") -> str:
    """A symbol of `size` points centred on (cx, cy), in a picture `h` points tall."""
    return (f'<use href="#sym-{name}" x="{fmt(cx - size / 2)}" y="{fmt(h - cy - size / 2)}" '
            f'width="{fmt(size)}" height="{fmt(size)}" {extra}/>')


def text(s: str, cx: float, base: float, size: float, h: float, fill: str, outline: str | None = None,
         ow: float = 2.0, family: str = SANS, anchor: str = "middle", weight: str = "bold") -> str:
    """Lettering with an optional outline; `base` is the baseline, from the bottom."""
    common.check_glyphs(s, common.SERIF_FONT if family == SERIF else common.CJK_FONT,
                        common.ASSETS / "bake" / "catalog.py", repr(s))
    out = []
    lines = s.split("\n")
    for i, line in enumerate(lines):
        y = h - base + (i - (len(lines) - 1)) * size * 1.2
        attrs = (f'x="{fmt(cx)}" y="{fmt(y)}" font-family="{family}" font-weight="{weight}" '
                 f'font-size="{fmt(size)}" text-anchor="{anchor}"')
        if outline:
            out.append(f'<text {attrs} fill="{outline}" stroke="{outline}" stroke-width="{fmt(ow)}" '
                       f'stroke-linejoin="round">{common.escape(line)}</text>')
        out.append(f'<text {attrs} fill="{fill}">{common.escape(line)}</text>')
    return "\n".join(out)


def well(x0: float, y0: float, x1: float, y1: float, h: float, r: float = 4, fill: str = "url(#wellg)") -> str:
    """A dark recess, its upper edge in shadow and its lower lip catching the light."""
    x, y, w, hh = x0, h - y1, x1 - x0, y1 - y0
    r = min(r, hh / 2, w / 2)
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(hh)}" rx="{fmt(r)}" fill="{fill}"/>'
            f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(hh)}" rx="{fmt(r)}" fill="none" '
            f'stroke="#000" stroke-opacity="0.7" stroke-width="1.2"/>'
            f'<path d="M{fmt(x + r)} {fmt(y + hh + 0.6)} H{fmt(x + w - r)}" stroke="#fff" stroke-opacity="0.35" '
            f'stroke-width="0.8"/>')


def plate(cx: float, cy: float, w: float, hh: float, h: float) -> str:
    """A dark title plate in a brass rim, with two rivets."""
    x, y = cx - w / 2, h - cy - hh / 2
    return (f'<rect x="{fmt(x)}" y="{fmt(y + 1.2)}" width="{fmt(w)}" height="{fmt(hh)}" rx="{fmt(hh / 2.6)}" '
            f'fill="#000" opacity="0.45"/>'
            f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(hh)}" rx="{fmt(hh / 2.6)}" fill="url(#brass)"/>'
            f'<rect x="{fmt(x + 2.5)}" y="{fmt(y + 2.5)}" width="{fmt(w - 5)}" height="{fmt(hh - 5)}" '
            f'rx="{fmt(hh / 3.2)}" fill="url(#plate)" stroke="#000" stroke-opacity="0.6"/>'
            f'<path d="M{fmt(x + hh / 2.6)} {fmt(y + 4)} H{fmt(x + w - hh / 2.6)}" stroke="#fff" stroke-opacity="0.18" '
            f'stroke-width="1.2"/>'
            f'<circle cx="{fmt(x + 6)}" cy="{fmt(y + hh / 2)}" r="1.5" fill="url(#brass)"/>'
            f'<circle cx="{fmt(x + w - 6)}" cy="{fmt(y + hh / 2)}" r="1.5" fill="url(#brass)"/>')


def socket(cx: float, cy: float, d: float, h: float, fill: str = "url(#wellg)") -> str:
    """A round dark socket in a brass ring."""
    r = d / 2
    y = h - cy
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(y + 1)}" r="{fmt(r + 1.5)}" fill="#000" opacity="0.45"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(y)}" r="{fmt(r + 1.5)}" fill="url(#brass)"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(y)}" r="{fmt(r - 0.5)}" fill="{fill}" stroke="#000" stroke-opacity="0.6"/>'
            f'<path d="M{fmt(cx - r * 0.6)} {fmt(y + r * 0.55)} A{fmt(r * 0.8)} {fmt(r * 0.8)} 0 0 0 '
            f'{fmt(cx + r * 0.6)} {fmt(y + r * 0.55)}" stroke="#fff" stroke-opacity="0.12" stroke-width="1.2" fill="none"/>')


def square_socket(cx: float, cy: float, d: float, h: float) -> str:
    x, y = cx - d / 2, h - cy - d / 2
    return (f'<rect x="{fmt(x - 1.5)}" y="{fmt(y - 1.5)}" width="{fmt(d + 3)}" height="{fmt(d + 3)}" rx="6" '
            f'fill="url(#brass)"/>' + well(cx - d / 2 + 0.5, cy - d / 2 + 0.5, cx + d / 2 - 0.5, cy + d / 2 - 0.5, h, 5))


def dots(x0: float, x1: float, y: float, h: float, colour: str = "#6b4a2b", r: float = 0.9, gap: float = 3.6) -> str:
    return (f'<path d="M{fmt(x0 + r)} {fmt(h - y)} H{fmt(x1 - r)}" stroke="{colour}" stroke-width="{fmt(2 * r)}" '
            f'stroke-linecap="round" stroke-dasharray="0 {fmt(gap)}"/>')


def lamp(cx: float, cy: float, r: float, h: float) -> str:
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(h - cy)}" r="{fmt(r + 1.2)}" fill="url(#brass)"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(h - cy)}" r="{fmt(r)}" fill="#3a2a20" stroke="#000" stroke-opacity="0.6"/>'
            f'<circle cx="{fmt(cx - r * 0.35)}" cy="{fmt(h - cy - r * 0.35)}" r="{fmt(r * 0.3)}" fill="#fff" opacity="0.25"/>')


def corners(fx: float, fy: float, fw: float, fh: float, size: float = 12) -> str:
    """Brass corner pieces of a frame (SVG coordinates)."""
    s = size
    pieces = []
    for x, y, sx, sy in ((fx, fy, 1, 1), (fx + fw, fy, -1, 1), (fx, fy + fh, 1, -1), (fx + fw, fy + fh, -1, -1)):
        pieces.append(f"M{fmt(x)} {fmt(y)} h{fmt(sx * s)} l{fmt(-sx * s * 0.35)} {fmt(sy * s * 0.35)} "
                      f"h{fmt(-sx * s * 0.3)} v{fmt(sy * s * 0.3)} l{fmt(-sx * s * 0.35)} {fmt(sy * s * 0.35)} Z")
    return " ".join(pieces)


def namespaced(svg: str, prefix: str) -> str:
    """Renames the ids of a picture laid into another, so that several copies do not clash."""
    svg = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}-{m.group(1)}"', svg)
    svg = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}-{m.group(1)})", svg)
    return re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}-{m.group(1)}"', svg)
