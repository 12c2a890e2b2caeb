#!/usr/bin/python3
"""Bakes the sources under assets/ into the flat Resources/ folder: pictures, sheets, fonts, sounds and texts.

    /usr/bin/python3 assets/bake.py --out build/Resources --cache build/bake-cache

Each module redoes only what changed since the last run, keeping what it needs to know that in the cache folder.
"""

import argparse
import importlib
import importlib.util
import pathlib
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
# Pictures before sheets: the sheets pack the frames that the pictures left in the cache.
MODULES = ["pictures", "sheets", "bitmapfonts", "fonts", "particles", "sounds", "texts"]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, required=True, help="the Resources folder to fill")
    parser.add_argument("--cache", type=pathlib.Path, required=True, help="where unchanged work is kept")
    parser.add_argument("--only", nargs="*", help="run just these modules")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    args.cache.mkdir(parents=True, exist_ok=True)
    sys.path.insert(0, str(HERE))
    for name in args.only or MODULES:
        if importlib.util.find_spec(f"bake.{name}") is None:
            print(f"bake: no module bake/{name}.py yet, skipped")
            continue
        started = time.monotonic()
        module = importlib.import_module(f"bake.{name}")
        module.bake(args.out, args.cache / name)
        print(f"bake: {name} done in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
