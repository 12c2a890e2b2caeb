#!/usr/bin/python3
"""Checks the baked sounds in a Resources folder as a player would hear them.

    /usr/bin/python3 assets/check_sounds.py build/Resources

Every file of the sound table is there and decodes as Ogg Vorbis; no effect or piece clips, nor do the effects that
the game starts several at once when they do; each effect has the loudness its recipe asks for, within a decibel
and a half, so that the set is even; each starts and ends in silence, without a click; each piece of music lasts
at least 40 s and its end runs into its start without a jump in the wave or in its loudness; and the whole
Resources folder stays under 45 MB. Last, each case of BAD_RECIPES spoils one line of a copy of assets/sound, and
the bake must stop and name the file.
"""

from __future__ import annotations

import pathlib
import shutil
import sys
import tempfile

import numpy as np
import soundfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from bake import sounds  # noqa: E402  (the recipes say what loudness each effect should have)

# The 44 files of the game's sound table: 41 effects, then the three pieces of music.
EFFECTS = """wavRuneChange wavRuneSelect wavMatched wavResultText wavTouch_01 wavLevelClear wavLevelFailed wavLevelGo
wavItemUse wavItemAdd wavItemBuy wavItemSell wavLifeDown wavHint wavPenaltyIce wavRuneDrop wavSpiritAdd
wavPenaltyBell wavPenaltySnow wavGatherSpirit wavPaperUp wavCross_02 wavCross_03 wavCross_04 wavCross_05
wavCross_06 wavCombo_01 wavCombo_02 wavCombo_03 wavCombo_04 wavCombo_05 wavCombo_06 wavCombo_07 wavUnLock
wavGoldBuy wavGood wavExcellent wavAmazing complete wavWarningHeart wavStar""".split()
MUSIC = ["Music_01", "Music_02", "Music_03"]

CLIP = 10 ** (-0.5 / 20)  # a decoded peak above -0.5 dBFS is too close to clipping
# Effects that the game starts several times in one frame: the copies add up in phase.
STACKED = {"wavMatched": 3, "wavSpiritAdd": 4}
EVEN_DB = 1.5
SILENT_START = 10 ** (-30 / 20)
SILENT_END_DB = -50.0
MIN_MUSIC_S = 40.0
MAX_RESOURCES = 45 * 1024 * 1024


def db(x: float) -> float:
    return 20 * np.log10(max(x, 1e-12))


def check_effect(name: str, path: pathlib.Path, spec: dict) -> list[str]:
    x, rate = soundfile.read(str(path))
    problems = []
    if x.ndim != 1:
        problems.append("is not mono")
        x = x.mean(axis=1)
    if abs(len(x) / rate - float(spec["length"])) > 0.01:
        problems.append(f"lasts {len(x) / rate:.2f} s, the recipe {spec['length']} s")
    peak = float(np.max(np.abs(x)))
    copies = STACKED.get(name, 1)
    if peak * copies > CLIP:
        problems.append(f"peaks at {db(peak):.1f} dBFS" + (f", {db(peak * copies):.1f} dBFS as {copies} at once"
                                                          if copies > 1 else ""))
    want = sounds.TARGET_LOUDNESS + float(spec.get("level", 0.0))
    got = sounds.loudness(x)
    if abs(got - want) > EVEN_DB:
        problems.append(f"loudness {got:.1f} dB, wanted {want:.1f} dB")
    if abs(x[0]) > SILENT_START:
        problems.append(f"starts at {db(abs(x[0])):.0f} dBFS, a click")
    tail = x[-int(0.005 * rate) :]
    if db(float(np.sqrt(np.mean(tail**2)))) > SILENT_END_DB:
        problems.append("does not end in silence")
    return [f"{name}: {p}" for p in problems]


def check_music(name: str, path: pathlib.Path) -> list[str]:
    info = soundfile.info(str(path))
    x, rate = soundfile.read(str(path), always_2d=True)
    problems = []
    if info.format != "OGG" or info.subtype != "VORBIS":
        problems.append(f"is {info.format}/{info.subtype}, not Ogg Vorbis")
    if len(x) / rate < MIN_MUSIC_S:
        problems.append(f"lasts {len(x) / rate:.1f} s, under {MIN_MUSIC_S:g} s")
    peak = float(np.max(np.abs(x)))
    if peak > CLIP:
        problems.append(f"peaks at {db(peak):.1f} dBFS")
    # The seam: the step from the last sample to the first is no larger than the steps the music makes anyway.
    steps = np.abs(np.diff(x, axis=0))
    seam = np.abs(x[0] - x[-1])
    usual = np.percentile(steps, 99.9, axis=0)
    if np.any(seam > usual):
        problems.append(f"jumps by {seam.max():.3f} where it loops (its own steps stay under {usual.max():.3f})")
    # ... and the loudness runs on: the 100 ms either side of the seam, against the music around them.
    win = int(0.1 * rate)
    around = np.concatenate([x[-20 * win :], x[: 20 * win]]).mean(axis=1)
    levels = [db(float(np.sqrt(np.mean(around[i : i + win] ** 2)))) for i in range(0, len(around), win)]
    seam_levels = levels[19:21]
    body = sorted(levels)
    if min(seam_levels) < body[len(body) // 10] - 6 or max(seam_levels) > body[-1] + 1:
        problems.append(f"its loudness breaks at the loop ({seam_levels[0]:.1f} / {seam_levels[1]:.1f} dB)")
    return [f"{name}: {p}" for p in problems]


# (what, file, text to find, what to put there, words the message must hold)
BAD_RECIPES = [
    ("an unknown layer kind", "effects.toml", 'kind = "knock"', 'kind = "gong"', ["effects.toml", "gong"]),
    ("a note that is no note", "effects.toml", 'note = "A6"', 'note = "H6"', ["effects.toml", "H6"]),
    ("an effect without a length", "effects.toml", "length = 0.1\n", "", ["effects.toml", "wavRuneSelect", "length"]),
    ("a band of one frequency", "effects.toml", "band = [600, 2400]", "band = [600]", ["effects.toml", "band"]),
    ("a voice short of the loop", "music/Music_02.toml", "| E4:3 -:1 ", "| E4:3 ",
     ["Music_02.toml", "voice 5", "111 beats"]),
    ("an unknown instrument", "music/Music_03.toml", 'instrument = "celesta"', 'instrument = "kazoo"',
     ["Music_03.toml", "kazoo"]),
    ("a file that is not TOML", "music/Music_01.toml", "tempo = 66", "tempo = = 66", ["Music_01.toml"]),
]


def check_bad_recipes() -> list[str]:
    problems = []
    for what, file, find, put, words in BAD_RECIPES:
        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp) / "sound"
            shutil.copytree(sounds.SOURCE, src)
            text = (src / file).read_text(encoding="utf-8")
            if find not in text:
                problems.append(f"bad recipe, {what}: {file} no longer holds {find!r}; update the case")
                continue
            (src / file).write_text(text.replace(find, put, 1), encoding="utf-8")
            try:
                sounds.sources(src)
            except SystemExit as stop:
                if any(w not in str(stop) for w in words):
                    problems.append(f"bad recipe, {what}: the bake said {str(stop)!r}")
                continue
            problems.append(f"bad recipe, {what}: the bake went on")
    return problems


def main(resources: pathlib.Path) -> int:
    effect_specs, music_specs = sounds.sources(sounds.SOURCE)
    problems = []
    for name in EFFECTS + MUSIC:
        path = resources / f"{name}.ogg"
        if not path.exists():
            problems.append(f"{name}.ogg: missing")
        elif name in MUSIC:
            problems += check_music(name, path)
        elif f"{name}.ogg" not in effect_specs:
            problems.append(f"{name}.ogg: baked, but has no recipe in effects.toml")
        else:
            problems += check_effect(name, path, effect_specs[f"{name}.ogg"][0])
    extra = set(effect_specs) | set(music_specs)
    extra -= {f"{n}.ogg" for n in EFFECTS + MUSIC}
    problems += [f"{n}: a recipe for a sound the game never plays" for n in sorted(extra)]
    total = sum(p.stat().st_size for p in resources.rglob("*") if p.is_file())
    if total > MAX_RESOURCES:
        problems.append(f"{resources}: {total / 2**20:.1f} MB, over {MAX_RESOURCES / 2**20:.0f} MB")
    problems += check_bad_recipes()
    for problem in problems:
        print(problem)
    sound_bytes = sum((resources / f"{n}.ogg").stat().st_size for n in EFFECTS + MUSIC
                      if (resources / f"{n}.ogg").exists())
    print(f"check_sounds: {len(EFFECTS)} effects, {len(MUSIC)} pieces, {sound_bytes / 2**20:.1f} MB of sound; "
          f"Resources {total / 2**20:.1f} MB; {len(BAD_RECIPES)} bad recipes; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(pathlib.Path(sys.argv[1])))
