"""What the bake modules share: folders, the palette, templates, the glyph check, caching and rendering."""

from __future__ import annotations

import hashlib
import json
import os
import pathlib
import re
import shutil
import string
import subprocess
import uuid
from concurrent.futures import ProcessPoolExecutor

ASSETS = pathlib.Path(__file__).resolve().parent.parent
ART = ASSETS / "art"
TEMPLATES = ART / "templates"
PALETTE_FILE = ART / "palette.json"

CJK_FONT = pathlib.Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc")
SERIF_FONT = pathlib.Path("/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf")
FLAGS_DIR = pathlib.Path("/usr/share/flags/countries/16x11")
RSVG = "rsvg-convert"

# Pictures are drawn in points and baked at two pixels a point.
SCALE = 2
# Rendering workers; the sounds bake beside them in one more process, four in all.
WORKERS = max(1, min(3, (os.cpu_count() or 2) - 1))


def rel(path: pathlib.Path) -> str:
    """A source path as the error messages name it: relative to the repository."""
    try:
        return str(path.resolve().relative_to(ASSETS.parent))
    except ValueError:
        return str(path)


def digest(*parts: bytes | str) -> str:
    h = hashlib.sha256()
    for part in parts:
        h.update(part.encode() if isinstance(part, str) else part)
        h.update(b"\0")
    return h.hexdigest()[:32]


def file_digest(path: pathlib.Path) -> str:
    return digest(path.read_bytes())


_palette: dict[str, str] | None = None


def palette() -> dict[str, str]:
    global _palette
    if _palette is None:
        data = json.loads(PALETTE_FILE.read_text())
        bad = [k for k, v in data.items() if not k.startswith("_") and not re.fullmatch(r"#[0-9a-fA-F]{6}", v)]
        if bad:
            raise SystemExit(f"{rel(PALETTE_FILE)}: not a #rrggbb colour: {', '.join(bad)}")
        _palette = {k: v for k, v in data.items() if not k.startswith("_")}
    return _palette


_templates: dict[str, string.Template] = {}


def template(name: str) -> string.Template:
    if name not in _templates:
        path = TEMPLATES / f"{name}.svg"
        if not path.exists():
            raise SystemExit(f"{rel(path)}: no such template")
        _templates[name] = string.Template(path.read_text())
    return _templates[name]


def fill(name: str, **params) -> str:
    """Fills template `name` with the palette and `params` (params win); an unknown key stops the bake."""
    values = dict(palette())
    values.update({k: str(v) for k, v in params.items()})
    try:
        return template(name).substitute(values)
    except KeyError as missing:
        raise SystemExit(f"{rel(TEMPLATES / (name + '.svg'))}: no value for ${{{missing.args[0]}}}") from None
    except ValueError as err:
        raise SystemExit(f"{rel(TEMPLATES / (name + '.svg'))}: {err}") from None


_cmaps: dict[pathlib.Path, set[int]] = {}


def cmap(font: pathlib.Path) -> set[int]:
    """The code points that the first face of `font` draws."""
    if font not in _cmaps:
        from fontTools.ttLib import TTCollection, TTFont

        if font.suffix == ".ttc":
            face = TTCollection(str(font), lazy=True).fonts[0]
        else:
            face = TTFont(str(font), lazy=True)
        _cmaps[font] = set(face.getBestCmap())
    return _cmaps[font]


def check_glyphs(text: str, font: pathlib.Path, source: pathlib.Path, what: str) -> None:
    """Stops the bake, naming `source`, when `font` has no glyph for a character of `text`."""
    have = cmap(font)
    for ch in text:
        if ch in "\n\t" or ord(ch) in have:
            continue
        raise SystemExit(f"{rel(source)}: {what}: no glyph for {ch!r} (U+{ord(ch):04X}) in {font.name}")


def escape(text: str) -> str:
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def rsvg_version() -> str:
    out = subprocess.run([RSVG, "--version"], capture_output=True, text=True, check=True)
    return out.stdout.strip()


def temp_beside(dest: pathlib.Path) -> pathlib.Path:
    """A temporary name beside dest that no other worker uses: two workers may make the same cached picture at
    once, and each must rename its own file."""
    return dest.with_name(f"{dest.name}.{os.getpid()}.{uuid.uuid4().hex}.tmp")


def render_svg(svg: str, dest: pathlib.Path) -> None:
    """Renders `svg`, drawn in points, to a PNG at two pixels a point."""
    tmp = temp_beside(dest)
    proc = subprocess.run([RSVG, "-z", str(SCALE), "-f", "png", "-o", str(tmp)], input=svg.encode(),
                          capture_output=True)
    if proc.returncode != 0:
        raise RuntimeError(proc.stderr.decode(errors="replace").strip() or "rsvg-convert failed")
    os.replace(tmp, dest)


def run_pool(fn, jobs: list) -> list:
    """Runs fn over jobs in at most four processes, in order."""
    if len(jobs) <= 1:
        return [fn(job) for job in jobs]
    with ProcessPoolExecutor(max_workers=WORKERS) as pool:
        return list(pool.map(fn, jobs, chunksize=max(1, len(jobs) // (WORKERS * 8))))


def copy_if_changed(src: pathlib.Path, dest: pathlib.Path) -> bool:
    """Copies src over dest unless dest already holds the same bytes; tells whether it copied."""
    if dest.exists() and dest.stat().st_size == src.stat().st_size and dest.read_bytes() == src.read_bytes():
        return False
    tmp = temp_beside(dest)
    shutil.copyfile(src, tmp)
    os.replace(tmp, dest)
    return True


def write_if_changed(dest: pathlib.Path, data: bytes) -> bool:
    if dest.exists() and dest.read_bytes() == data:
        return False
    tmp = temp_beside(dest)
    tmp.write_bytes(data)
    os.replace(tmp, dest)
    return True
