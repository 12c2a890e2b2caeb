"""Renders every picture of the catalogue: files go to the output, frames wait in the cache for the sheets."""

from __future__ import annotations

import json
import pathlib

from PIL import Image

from bake import catalog, common


def _render(job: tuple[str, str, str]) -> str | None:
    name, svg, dest = job
    try:
        common.render_svg(svg, pathlib.Path(dest))
    except RuntimeError as err:
        return f"{name}: {err}"
    return None


def _grey(src: pathlib.Path, dest: pathlib.Path, amount: float) -> None:
    """A dimmed, desaturated copy: used-up items, unchosen tabs."""
    img = Image.open(src).convert("RGBA")
    r, g, b, a = img.split()
    lum = Image.merge("RGB", (r, g, b)).convert("L")
    grey = Image.merge("RGBA", (lum, lum, lum, a))
    out = Image.blend(img, grey, amount)
    out = Image.eval(out.convert("RGB"), lambda v: int(v * (1 - 0.35 * amount))).convert("RGBA")
    out.putalpha(a)
    out.save(dest)


def _flag(src: pathlib.Path, dest: pathlib.Path, size: tuple[int, int]) -> None:
    """A small flag enlarged to its frame, with a thin dark outline and a touch of sheen."""
    flag = Image.open(src).convert("RGBA").resize((size[0] - 2, size[1] - 2), Image.LANCZOS)
    out = Image.new("RGBA", size, (40, 28, 20, 255))
    out.alpha_composite(flag, (1, 1))
    sheen = Image.new("RGBA", size, (255, 255, 255, 0))
    for y in range(size[1] // 2):
        for x in range(1, size[0] - 1):
            sheen.putpixel((x, y + 1), (255, 255, 255, int(40 * (1 - y / (size[1] / 2)))))
    out.alpha_composite(sheen)
    out.save(dest)


def _expected_size(pic: catalog.Pic) -> tuple[int, int]:
    return round(pic.w * common.SCALE), round(pic.h * common.SCALE)


def _forget_old_files(out: pathlib.Path, listing: pathlib.Path, written: list[str]) -> None:
    """Removes the files that an earlier bake wrote and this one no longer makes."""
    if listing.exists():
        for name in set(json.loads(listing.read_text())) - set(written):
            (out / name).unlink(missing_ok=True)
    common.write_if_changed(listing, json.dumps(sorted(written)).encode())


def bake(out: pathlib.Path, cache: pathlib.Path) -> None:
    pics = catalog.pictures()
    seen: set[str] = set()
    for pic in pics:
        if pic.name in seen:
            raise SystemExit(f"{common.rel(catalog.SOURCE)}: {pic.name} is listed twice")
        seen.add(pic.name)

    store = cache / "pictures"
    store.mkdir(parents=True, exist_ok=True)
    version = common.rsvg_version()
    rendered: dict[str, pathlib.Path] = {}
    jobs = []
    for pic in pics:
        if pic.svg is None:
            continue
        path = store / f"{common.digest(version, pic.svg)}.png"
        rendered[pic.name] = path
        if not path.exists():
            jobs.append((pic.name, pic.svg, str(path)))
    failures = [f for f in common.run_pool(_render, jobs) if f]
    if failures:
        raise SystemExit(f"{common.rel(catalog.SOURCE)}: {failures[0]}")

    for pic in pics:
        if pic.derive is None:
            continue
        op, base, amount = pic.derive
        if op == "flag":
            src = pathlib.Path(base)
            path = store / f"{common.digest(common.file_digest(src), op, pic.name)}.png"
            if not path.exists():
                _flag(src, path, _expected_size(pic))
        else:
            src = rendered[base]
            path = store / f"{common.digest(src.name, op, str(amount))}.png"
            if not path.exists():
                _grey(src, path, amount)
        rendered[pic.name] = path

    frames: dict[str, list[list[str]]] = {}
    written: list[str] = []
    for pic in pics:
        path = rendered[pic.name]
        with Image.open(path) as img:
            if img.size != _expected_size(pic):
                raise SystemExit(f"{common.rel(catalog.SOURCE)}: {pic.name} came out {img.size[0]}x{img.size[1]} "
                                 f"pixels, not {_expected_size(pic)[0]}x{_expected_size(pic)[1]}")
        if pic.sheet:
            frames.setdefault(pic.sheet, []).append([pic.name, str(path)])
        if pic.sheet is None:
            common.copy_if_changed(path, out / pic.name)
            written.append(pic.name)
    _forget_old_files(out, cache / "written.json", written)
    common.write_if_changed(cache / "frames.json", json.dumps(frames, indent=1, sort_keys=True).encode())
    print(f"pictures: {len(pics)} pictures, {len(jobs)} rendered")
