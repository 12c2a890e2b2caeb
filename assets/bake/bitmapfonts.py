"""Draws the bitmap fonts of assets/fonts/bitmapfonts.json into AngelCode text .fnt files with their page pictures."""

from __future__ import annotations

import json
import pathlib

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from bake import common

SOURCE = common.ASSETS / "fonts" / "bitmapfonts.json"
FACES = {"cjk": common.CJK_FONT, "serif": common.SERIF_FONT}
PAD = 2  # pixels between glyphs on the page


def _gradient(size: tuple[int, int], top: int, bottom: int, stops: list[str]) -> Image.Image:
    """A vertical three-stop gradient, the middle stop at 55 percent between `top` and `bottom`."""
    cols = [tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in stops]
    img = Image.new("RGBA", size)
    px = img.load()
    for y in range(size[1]):
        t = min(1.0, max(0.0, (y - top) / max(1, bottom - top)))
        a, b, u = (cols[0], cols[1], t / 0.55) if t < 0.55 else (cols[1], cols[2], (t - 0.55) / 0.45)
        row = tuple(round(a[i] + (b[i] - a[i]) * u) for i in range(3)) + (255,)
        for x in range(size[0]):
            px[x, y] = row
    return img


def _glyph(font: ImageFont.FreeTypeFont, ch: str, spec: dict, line: int, ascent: int) -> tuple[Image.Image, int, int]:
    """One glyph drawn on a cell as tall as the line; returns the cell and its left offset and advance."""
    stroke = round(spec["stroke"] * common.SCALE)
    advance = round(font.getlength(ch))
    box = font.getbbox(ch, anchor="ls")
    left = min(0, box[0]) - stroke - 1
    width = max(box[2], advance) - left + stroke + 1
    top_pad = (line - ascent) // 2
    origin = (-left, top_pad + ascent - round(font.size * 0.18))
    fill = Image.new("L", (width, line))
    ImageDraw.Draw(fill).text(origin, ch, font=font, fill=255, anchor="ls")
    outline = Image.new("L", (width, line))
    ImageDraw.Draw(outline).text(origin, ch, font=font, fill=255, anchor="ls", stroke_width=stroke, stroke_fill=255)
    cell = Image.new("RGBA", (width, line))
    if spec.get("glow"):
        glow = Image.new("RGBA", (width, line), spec["glow"])
        glow.putalpha(outline.filter(ImageFilter.GaussianBlur(stroke)).point(lambda v: v * 0.8))
        cell.alpha_composite(glow)
    dark = Image.new("RGBA", (width, line), spec["outline"])
    dark.putalpha(outline)
    cell.alpha_composite(dark)
    grad = _gradient((width, line), origin[1] - round(font.size * 0.72), origin[1], spec["fill"])
    grad.putalpha(fill)
    cell.alpha_composite(grad)
    return cell, left, advance


def bake_font(name: str, spec: dict, out: pathlib.Path) -> None:
    face = FACES[spec["face"]]
    common.check_glyphs(spec["chars"].replace(" ", ""), face, SOURCE, name)
    font = ImageFont.truetype(str(face), round(spec["size"] * common.SCALE), index=0)
    line = round(spec["line"] * common.SCALE)
    ascent = round(font.size * 0.92)
    cells = []
    for ch in spec["chars"]:
        cell, left, advance = _glyph(font, ch, spec, line, ascent)
        if spec.get("advance") and ch.isdigit():
            advance = round(spec["advance"] * common.SCALE)
            left = (advance - cell.size[0]) // 2
        cells.append((ch, cell, left, advance))
    width = 1
    while width < sum(c[1].size[0] + PAD for c in cells) / 2:
        width *= 2
    width = max(width, 64)
    x = y = PAD
    spots = []
    for ch, cell, left, advance in cells:
        if x + cell.size[0] + PAD > width:
            x, y = PAD, y + line + PAD
        spots.append((x, y))
        x += cell.size[0] + PAD
    height = 1
    while height < y + line + PAD:
        height *= 2
    page = Image.new("RGBA", (width, height))
    page_name = name.replace(".fnt", ".png")
    lines = [f'info face="{pathlib.Path(face).stem}" size={font.size} bold=1 italic=0 charset="" unicode=1 '
             f'stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing={PAD},{PAD}',
             f"common lineHeight={line} base={(line - ascent) // 2 + ascent - round(font.size * 0.18)} "
             f"scaleW={width} scaleH={height} pages=1 packed=0",
             f'page id=0 file="{page_name}"', f"chars count={len(cells)}"]
    for (ch, cell, left, advance), (cx, cy) in zip(cells, spots):
        page.alpha_composite(cell, (cx, cy))
        lines.append(f"char id={ord(ch)} x={cx} y={cy} width={cell.size[0]} height={cell.size[1]} "
                     f"xoffset={left} yoffset=0 xadvance={advance} page=0 chnl=0")
    tmp = out / (page_name + ".tmp")
    page.save(tmp, format="PNG", optimize=True)
    tmp.replace(out / page_name)
    common.write_if_changed(out / name, ("\n".join(lines) + "\n").encode())


def bake(out: pathlib.Path, cache: pathlib.Path) -> None:
    cache.mkdir(parents=True, exist_ok=True)
    specs = json.loads(SOURCE.read_text())
    for name, spec in specs.items():
        if name.startswith("_"):
            continue
        stamp = cache / f"{name}.stamp"
        key = common.digest(json.dumps(spec, sort_keys=True), common.file_digest(pathlib.Path(__file__)),
                            str(FACES[spec["face"]].stat().st_mtime))
        if stamp.exists() and stamp.read_text() == key and (out / name).exists():
            continue
        bake_font(name, spec, out)
        stamp.write_text(key)
        print(f"bitmapfonts: {name}")
