"""Packs the frames that the pictures left in the cache into the sheets, each with its property list."""

from __future__ import annotations

import json
import pathlib
from xml.sax.saxutils import escape

from PIL import Image

from bake import common

GUTTER = 2
MAX_SIDE = 2048
# The largest side, in pixels, that each sheet may take.
LIMITS = {"image1-hd": 2048, "image2-hd": 2048, "AT_QuestMode": 2048, "AT_PuzzleBoard": 2048,
          "AT_Nations": 1024, "AT_Version": 128, "AT_Achievement": 512}


def _skyline(sizes: list[tuple[int, int]], width: int, height: int) -> list[tuple[int, int]] | None:
    """Places boxes on a skyline, lowest spot first; None when they do not fit in width by height."""
    sky = [(0, 0, width)]  # segments (x, y, w)
    placed = []
    for w, h in sizes:
        best = None
        for i in range(len(sky)):
            x = sky[i][0]
            if x + w > width:
                break
            y, span, j = 0, 0, i
            while span < w:
                y = max(y, sky[j][1])
                span += sky[j][2]
                j += 1
            if y + h <= height and (best is None or (y + h, x) < (best[1] + h, best[0])):
                best = (x, y)
        if best is None:
            return None
        x, y = best
        placed.append(best)
        new = []
        for sx, sy, sw in sky:
            if sx + sw <= x or sx >= x + w:
                new.append((sx, sy, sw))
                continue
            if sx < x:
                new.append((sx, sy, x - sx))
            if sx + sw > x + w:
                new.append((x + w, sy, sx + sw - (x + w)))
        new.append((x, y + h, w))
        new.sort()
        merged = [new[0]]
        for seg in new[1:]:
            if seg[1] == merged[-1][1] and merged[-1][0] + merged[-1][2] == seg[0]:
                merged[-1] = (merged[-1][0], merged[-1][1], merged[-1][2] + seg[2])
            else:
                merged.append(seg)
        sky = merged
    return placed


def pack(sizes: list[tuple[int, int]], limit: int) -> tuple[int, int, list[tuple[int, int]]] | None:
    """Packs boxes (with the gutter) into the smallest power-of-two sheet up to `limit`; returns its size and the
    place of each box, in the order given."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    padded = [(sizes[i][0] + GUTTER, sizes[i][1] + GUTTER) for i in order]
    side_w = side_h = 64
    while side_w <= limit and side_h <= limit:
        spots = _skyline(padded, side_w - GUTTER, side_h - GUTTER) if all(
            w <= side_w and h <= side_h for w, h in padded) else None
        if spots is not None:
            places = [None] * len(sizes)
            for k, i in enumerate(order):
                places[i] = (spots[k][0] + GUTTER, spots[k][1] + GUTTER)
            return side_w, side_h, places
        if side_h <= side_w:
            side_h *= 2
        else:
            side_w *= 2
    return None


def used_height(sizes: list[tuple[int, int]], places: list[tuple[int, int]], height: int) -> int:
    """The height of a sheet cut below its lowest frame and gutter, even: every row under it is empty, and it would
    only take memory in the texture."""
    bottom = max(y + h for (_, h), (_, y) in zip(sizes, places)) + GUTTER
    return min(height, bottom + bottom % 2)


def plist(sheet_file: str, size: tuple[int, int], frames: list[tuple[str, int, int, int, int]]) -> str:
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name, x, y, w, h in frames:
        lines += [f"        <key>{escape(name)}</key>", "        <dict>",
                  "            <key>frame</key>", f"            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                  "            <key>offset</key>", "            <string>{0,0}</string>",
                  "            <key>rotated</key>", "            <false/>",
                  "            <key>sourceColorRect</key>", f"            <string>{{{{0,0}},{{{w},{h}}}}}</string>",
                  "            <key>sourceSize</key>", f"            <string>{{{w},{h}}}</string>",
                  "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>",
              "        <key>format</key>", "        <integer>2</integer>",
              "        <key>size</key>", f"        <string>{{{size[0]},{size[1]}}}</string>",
              "        <key>textureFileName</key>", f"        <string>{escape(sheet_file)}</string>",
              "    </dict>", "</dict>", "</plist>", ""]
    return "\n".join(lines)


def _bake_sheet(job: tuple) -> str | None:
    """One sheet in a worker; returns what went wrong instead of raising across the process boundary."""
    try:
        bake_sheet(*job)
    except SystemExit as err:
        return str(err)
    return None


def bake_sheet(sheet: str, entries: list[list[str]], out: pathlib.Path, cache: pathlib.Path) -> None:
    stamp = cache / f"{sheet}.stamp"
    key = common.digest(json.dumps(entries), str(GUTTER), "cut",
                        *(common.file_digest(pathlib.Path(p)) for _, p in entries))
    png, plist_file = out / f"{sheet}.png", out / f"{sheet}.plist"
    if stamp.exists() and stamp.read_text() == key and png.exists() and plist_file.exists():
        return
    images = [Image.open(path).convert("RGBA") for _, path in entries]
    limit = min(LIMITS.get(sheet, MAX_SIDE), MAX_SIDE)
    packed = pack([img.size for img in images], limit)
    if packed is None:
        area = sum((w + GUTTER) * (h + GUTTER) for w, h in (img.size for img in images))
        raise SystemExit(f"{common.rel(common.ASSETS / 'bake' / 'catalog.py')}: sheet {sheet} overflows: "
                         f"{len(images)} frames ({area} square pixels) do not fit in {limit} by {limit}")
    width, height, places = packed
    height = used_height([img.size for img in images], places, height)
    canvas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    frames = []
    for (name, _), img, (x, y) in zip(entries, images, places):
        canvas.paste(img, (x, y))
        frames.append((name, x, y, img.size[0], img.size[1]))
    tmp = png.with_name(png.name + ".tmp")
    canvas.save(tmp, format="PNG", optimize=True)
    tmp.replace(png)
    common.write_if_changed(plist_file, plist(png.name, (width, height), sorted(frames)).encode())
    stamp.write_text(key)
    print(f"sheets: {sheet} {width}x{height}, {len(frames)} frames")


def bake(out: pathlib.Path, cache: pathlib.Path) -> None:
    cache.mkdir(parents=True, exist_ok=True)
    listing = cache.parent / "pictures" / "frames.json"
    if not listing.exists():
        raise SystemExit(f"{common.rel(listing)}: no frame list; run the pictures first")
    frames = json.loads(listing.read_text())
    jobs = [(sheet, frames[sheet], out, cache) for sheet in sorted(frames, key=lambda s: -len(frames[s]))]
    failures = [f for f in common.run_pool(_bake_sheet, jobs) if f]
    if failures:
        raise SystemExit(failures[0])
