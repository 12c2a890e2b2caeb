#!/usr/bin/python3
"""Bakes the sources under assets/ into the flat Resources/ folder: pictures, sheets, fonts, sounds and texts.

    /usr/bin/python3 assets/bake.py --out build/Resources --cache build/bake-cache

Each module redoes only what changed since the last run, keeping what it needs to know that in the cache folder.
The sounds and texts bake in a process of their own beside the pictures, which render in a small pool.
"""

import argparse
import importlib
import importlib.util
import multiprocessing
import pathlib
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
# Pictures before sheets: the sheets pack the frames that the pictures left in the cache.
PICTURE_MODULES = ["pictures", "sheets", "bitmapfonts", "fonts", "particles"]
SOUND_MODULES = ["sounds", "texts"]


def run(names: list[str], out: pathlib.Path, cache: pathlib.Path) -> str | None:
    """Runs the named modules in order; returns the message of the one that stopped, if any."""
    sys.path.insert(0, str(HERE))
    for name in names:
        if importlib.util.find_spec(f"bake.{name}") is None:
            print(f"bake: no module bake/{name}.py yet, skipped", flush=True)
            continue
        started = time.monotonic()
        try:
            importlib.import_module(f"bake.{name}").bake(out, cache / name)
        except SystemExit as err:
            return str(err)
        print(f"bake: {name} done in {time.monotonic() - started:.1f} s", flush=True)
    return None


def _run_beside(names: list[str], out: pathlib.Path, cache: pathlib.Path, errors) -> None:
    message = run(names, out, cache)
    if message:
        errors.put(message)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, required=True, help="the Resources folder to fill")
    parser.add_argument("--cache", type=pathlib.Path, required=True, help="where unchanged work is kept")
    parser.add_argument("--only", nargs="*", help="run just these modules, in this order")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    args.cache.mkdir(parents=True, exist_ok=True)
    if args.only:
        message = run(args.only, args.out, args.cache)
        return f"bake: {message}" if message else 0
    errors = multiprocessing.Queue()
    beside = multiprocessing.Process(target=_run_beside, args=(SOUND_MODULES, args.out, args.cache, errors))
    beside.start()
    message = run(PICTURE_MODULES, args.out, args.cache)
    beside.join()
    if message or not errors.empty() or beside.exitcode:
        return f"bake: {message or (errors.get() if not errors.empty() else 'the sounds and texts failed')}"
    return 0


if __name__ == "__main__":
    sys.exit(main())
