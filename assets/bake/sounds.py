"""Synthesises the game's sound effects and music into Ogg Vorbis files.

The recipes live in assets/sound/: effects.toml describes every effect as a few layers (glass bells,
stone knocks, paper and wind noise), and music/*.toml holds the three pieces as note lists, one voice a
list. Everything uses the notes of D minor (D E F G A Bb C), so effects sit in the key of the music.

Each effect is normalised to one loudness (A-weighted, the loudest 100 ms) with its own offset in dB, and
its peak is held below the limit so that nothing clips. A piece of music is rendered once around its loop:
notes that ring past the end are folded back onto the start, and the room's echo is a circular
convolution, so the last sample leads straight into the first.
"""

from __future__ import annotations

import hashlib
import json
import math
import pathlib
import re
import tomllib
from concurrent.futures import ProcessPoolExecutor

import numpy as np
import soundfile

from bake import common

SOURCE = pathlib.Path(__file__).resolve().parents[1] / "sound"
RATE = 44100
TARGET_LOUDNESS = -17.0  # dBFS, A-weighted, loudest 100 ms window
PEAK_LIMIT = 10 ** (-1.5 / 20)  # below full scale, with room for the encoder's ripple
WORKERS = 2
CODE = hashlib.sha256(pathlib.Path(__file__).read_bytes()).hexdigest()  # a change of synthesis redoes every sound

NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_freq(name: str) -> float:
    """Frequency of a note name such as D4, Bb3 or F#5 (A4 = 440 Hz)."""
    m = re.fullmatch(r"([A-G])(#|b)?(-?\d)", name)
    if not m:
        raise ValueError(f"not a note: {name!r}")
    step = NOTE_STEPS[m.group(1)] + {"#": 1, "b": -1, None: 0}[m.group(2)]
    return 440.0 * 2 ** ((step + 12 * (int(m.group(3)) - 4)) / 12)


# ---------------------------------------------------------------- building blocks


def seconds(n: float) -> int:
    return max(1, int(round(n * RATE)))


def envelope(n: int, attack: float, decay: float | None, release: float) -> np.ndarray:
    """Raised-cosine attack, exponential decay (time constant in s, None to hold), raised-cosine release."""
    t = np.arange(n) / RATE
    env = np.ones(n) if decay is None else np.exp(-t / decay)
    a = min(n, seconds(attack))
    env[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0, math.pi, a))
    r = min(n, seconds(release))
    env[n - r :] *= 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, r))
    return env


def sweep_phase(f0: float, f1: float, n: int, vibrato: float = 0.0, vib_rate: float = 5.0) -> np.ndarray:
    """Phase of a tone gliding exponentially from f0 to f1, with optional vibrato (in semitones)."""
    t = np.arange(n) / RATE
    freq = f0 * (f1 / f0) ** (t / max(t[-1], 1e-9)) if f1 != f0 else np.full(n, f0)
    if vibrato:
        freq = freq * 2 ** (vibrato / 12 * np.sin(2 * math.pi * vib_rate * t) * np.minimum(1, t / 0.25))
    return 2 * math.pi * np.cumsum(freq) / RATE


def fast_size(n: int) -> int:
    """The next power of two: the FFT of an odd length with large prime factors is very slow."""
    return 1 << max(0, (n - 1).bit_length())


def band_noise(n: int, lo: float, hi: float, rng: np.random.Generator) -> np.ndarray:
    """White noise shaped in the frequency domain to a soft band from lo to hi Hz."""
    size = fast_size(n)
    spec = np.fft.rfft(rng.standard_normal(size))
    f = np.fft.rfftfreq(size, 1 / RATE)
    shape = 1 / (1 + (lo / np.maximum(f, 1)) ** 4) / (1 + (f / hi) ** 4)
    out = np.fft.irfft(spec * shape, size)[:n]
    return out / (np.std(out) + 1e-12)


def moving_band_noise(n: int, band: list, to_band: list, rng: np.random.Generator) -> np.ndarray:
    """Noise whose band glides from one band to another, built from overlapping short segments."""
    seg = seconds(0.04)
    hop = seg // 2
    steps = max(1, (n + hop - 1) // hop)
    out = np.zeros((steps + 2) * hop + seg)
    window = np.hanning(seg)
    for i in range(steps + 1):
        x = min(1.0, i / max(steps, 1))
        lo = band[0] * (to_band[0] / band[0]) ** x
        hi = band[1] * (to_band[1] / band[1]) ** x
        start = i * hop
        out[start : start + seg] += window * band_noise(seg, lo, hi, rng)
    return out[:n]


GLASS = [(1.0, 1.0, 1.0), (2.0, 0.35, 0.55), (2.76, 0.25, 0.4), (5.4, 0.12, 0.25), (8.93, 0.05, 0.15)]
BELL = [(0.5, 0.35, 1.6), (1.0, 1.0, 1.0), (1.19, 0.45, 0.8), (1.5, 0.3, 0.6), (2.0, 0.4, 0.5), (2.74, 0.2, 0.3)]
COIN = [(1.0, 1.0, 1.0), (2.43, 0.6, 0.5), (3.87, 0.4, 0.35), (5.9, 0.25, 0.2)]
SOFT = [(1.0, 1.0, 1.0), (2.0, 0.2, 0.6), (3.0, 0.06, 0.4)]
BRASS = [(float(k), 1.0 / k**0.9, 1.0) for k in range(1, 9)]
FLUTE = [(1.0, 1.0, 1.0), (2.0, 0.18, 1.0), (3.0, 0.08, 1.0)]
PAD = [(1.0, 1.0, 1.0), (2.0, 0.3, 1.0), (3.0, 0.12, 1.0), (4.0, 0.05, 1.0)]
# Overtones carry a low note on a phone's small speaker, which gives little below 200 Hz.
BASS = [(1.0, 1.0, 1.0), (2.0, 0.55, 0.7), (3.0, 0.3, 0.5), (4.0, 0.14, 0.4), (5.0, 0.06, 0.3)]
SPECTRA = {"glass": GLASS, "bell": BELL, "coin": COIN, "soft": SOFT, "brass": BRASS, "flute": FLUTE, "pad": PAD,
           "bass": BASS}


def partial_tone(freq: float, n: int, spectrum: list, decay: float | None, attack: float, release: float,
                 glide: float = 0.0, vibrato: float = 0.0, detune: float = 0.0) -> np.ndarray:
    """A tone of several partials; each partial (ratio, amplitude, decay factor) fades at its own speed."""
    t = np.arange(n) / RATE
    out = np.zeros(n)
    base = sweep_phase(freq * 2 ** (glide / 12), freq, n, vibrato) / freq
    for ratio, amp, dfac in spectrum:
        if freq * ratio > RATE * 0.45:
            continue
        phase = base * freq * ratio
        part = np.sin(phase)
        if detune:
            part = 0.5 * (part + np.sin(phase * 2 ** (detune / 1200) + 1.3))
        if decay is not None:
            part *= np.exp(-t / (decay * dfac))
        out += amp * part
    return out * envelope(n, attack, None, release)


def pluck(freq: float, n: int, brightness: float, rng: np.random.Generator) -> np.ndarray:
    """A plucked string (Karplus-Strong), worked out a period at a time."""
    period = max(2, int(round(RATE / freq - 0.5)))
    burst = band_noise(period * 4, 80, 1000 + 7000 * brightness, rng)[:period]
    out = np.zeros(n + period + 1)
    out[1 : period + 1] = burst
    damp = 0.996 if freq < 400 else 0.993
    for start in range(period + 1, n + period + 1, period):
        stop = min(start + period, n + period + 1)
        length = stop - start
        out[start:stop] = damp * 0.5 * (out[start - period : start - period + length]
                                        + out[start - period - 1 : start - period - 1 + length])
    return out[period + 1 :] * envelope(n, 0.003, None, 0.05)


def knock(n: int, f0: float, f1: float, decay: float, rng: np.random.Generator) -> np.ndarray:
    """A knock on stone or wood: a short falling sine and a breath of noise."""
    t = np.arange(n) / RATE
    body = np.sin(sweep_phase(f0, f1, n)) * np.exp(-t / decay)
    grit = band_noise(n, f0 * 1.5, f0 * 8, rng) * np.exp(-t / (decay * 0.3)) * 0.15
    return (body + grit) * envelope(n, 0.003, None, 0.01)  # 3 ms: a tap, not a click


def crackle(n: int, band: list, density: float, decay: float | None, rng: np.random.Generator,
            swell: bool = False) -> np.ndarray:
    """Sparse grains of filtered noise: ice creaking, glass shards, paper fibres."""
    grains = np.zeros(n)
    count = max(1, int(density * n / RATE))
    t = np.sort(rng.random(count) ** (2.0 if swell else 0.7))
    if swell:
        t = 1 - t[::-1]
    idx = (t * (n - 1)).astype(int)
    grains[idx] = rng.uniform(0.3, 1.0, count) * rng.choice([-1, 1], count)
    size = fast_size(n)
    spec = np.fft.rfft(grains, size)
    f = np.fft.rfftfreq(size, 1 / RATE)
    shape = 1 / (1 + (band[0] / np.maximum(f, 1)) ** 4) / (1 + (f / band[1]) ** 4)
    ringing = np.fft.irfft(spec * shape, size)[:n]
    if decay is not None:
        ringing *= np.exp(-np.arange(n) / RATE / decay)
    return ringing / (np.max(np.abs(ringing)) + 1e-12)


# ---------------------------------------------------------------- effects


def layer(spec: dict, rng: np.random.Generator, where: str) -> tuple[int, np.ndarray]:
    """Renders one layer of an effect recipe; returns its start sample and its samples."""
    kind = spec["kind"]
    dur = float(spec.get("dur", 0.3))
    n = seconds(dur)
    attack = float(spec.get("attack", 0.004))
    release = float(spec.get("release", min(0.05, dur / 3)))
    decay = spec.get("decay")
    decay = None if decay is None else float(decay)
    if kind in SPECTRA or kind == "pluck":
        notes = spec.get("notes") or [spec["note"]]
        every = float(spec.get("every", 0.0))
        total = seconds(dur + every * (len(notes) - 1))
        out = np.zeros(total)
        for i, name in enumerate(notes):
            for part in name.split("+"):
                freq = note_freq(part)
                if kind == "pluck":
                    tone = pluck(freq, n, float(spec.get("brightness", 0.5)), rng)
                else:
                    tone = partial_tone(freq, n, SPECTRA[kind], decay, attack, release,
                                        float(spec.get("glide", 0.0)), float(spec.get("vibrato", 0.0)),
                                        float(spec.get("detune", 0.0)))
                gain = float(spec.get("rise", 1.0)) ** i
                start = seconds(every * i) if i else 0
                out[start : start + n] += gain * tone[: total - start]
        body = out
    elif kind == "sweep":
        f0, f1 = spec["freq"]
        body = np.sin(sweep_phase(f0, f1, n, float(spec.get("vibrato", 0.0)))) * envelope(n, attack, decay, release)
    elif kind == "noise":
        band = spec["band"]
        to_band = spec.get("to_band", band)
        body = moving_band_noise(n, band, to_band, rng) if to_band != band else band_noise(n, *band, rng)
        if "flutter" in spec:
            t = np.arange(n) / RATE
            rate, depth = spec["flutter"]
            wobble = np.interp(t, np.linspace(0, dur, int(dur * rate) + 2), rng.random(int(dur * rate) + 2))
            body *= 1 - depth + depth * wobble
        body *= envelope(n, attack, decay, release)
        if spec.get("swell"):
            body *= np.sin(np.linspace(0, math.pi, n)) ** float(spec["swell"])
    elif kind == "knock":
        f0, f1 = spec["freq"]
        body = knock(n, f0, f1, decay or 0.03, rng)
    elif kind == "crackle":
        body = crackle(n, spec["band"], float(spec["density"]), decay, rng, bool(spec.get("swell", False)))
        body *= envelope(n, 0.001, None, release)
    else:
        raise SystemExit(f"{where}: unknown layer kind {kind!r}")
    start = seconds(float(spec.get("at", 0.0))) if spec.get("at") else 0
    return start, float(spec.get("gain", 1.0)) * body


def a_weight(x: np.ndarray) -> np.ndarray:
    """The signal as the ear weighs it: the A-weighting curve applied in the frequency domain."""
    size = fast_size(len(x))
    f2 = np.fft.rfftfreq(size, 1 / RATE) ** 2
    ra = (12194.0**2 * f2**2) / ((f2 + 20.6**2) * np.sqrt((f2 + 107.7**2) * (f2 + 737.9**2)) * (f2 + 12194.0**2))
    return np.fft.irfft(np.fft.rfft(x, size) * ra * 10 ** (2.0 / 20), size)[: len(x)]


def loudness(x: np.ndarray) -> float:
    """A-weighted level in dBFS of the loudest 100 ms (the whole sound when it is shorter)."""
    mono = x if x.ndim == 1 else x.mean(axis=1)
    w = a_weight(mono) ** 2
    win = min(len(w), seconds(0.1))
    running = np.concatenate([[0.0], np.cumsum(w)])
    sums = (running[win:] - running[:-win]) / win
    return 10 * math.log10(max(float(sums.max()), 1e-20))


def room(x: np.ndarray, length: float, mix: float, rng: np.random.Generator, circular: bool) -> np.ndarray:
    """A small room's echo: convolution with a decaying, darkening burst of noise."""
    n = seconds(length)
    t = np.arange(n) / RATE
    ir = band_noise(n, 150, 5000, rng) * np.exp(-t / (length / 6.9))
    ir[: seconds(0.012)] = 0  # the first reflections arrive a little after the sound
    ir *= mix / np.sqrt(np.sum(ir**2))
    size = fast_size(len(x) + n)
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[: len(x) + n]
    if circular:  # the echo of the end of a loop falls on its beginning
        wet[:n] += wet[len(x) :]
        return x + wet[: len(x)]
    return np.pad(x, (0, n)) + wet


def finish_effect(x: np.ndarray, spec: dict, where: str) -> np.ndarray:
    """Trims to the effect's length, fades the end to silence, levels it and holds its peak."""
    n = seconds(float(spec["length"]))
    x = np.pad(x, (0, max(0, n - len(x))))[:n]
    x *= envelope(n, 0.002, None, min(0.06, float(spec["length"]) / 4))
    drive = float(spec.get("drive", 0.0))
    if drive:  # a gentle saturation rounds the first spike of a thump so that its body can be heard
        x = np.tanh(drive * x / np.max(np.abs(x))) / math.tanh(drive)
    level = TARGET_LOUDNESS + float(spec.get("level", 0.0))
    x *= 10 ** ((level - loudness(x)) / 20)
    limit = PEAK_LIMIT * 10 ** (float(spec.get("headroom", 0.0)) / -20)
    peak = np.max(np.abs(x))
    if peak > limit:
        x *= limit / peak
    if not np.all(np.isfinite(x)):
        raise SystemExit(f"{where}: synthesis gave no finite samples")
    return x


def render_effect(name: str, spec: dict, where: str) -> np.ndarray:
    rng = np.random.default_rng(int(spec.get("seed", stable_seed(name))))
    layers = spec["layer"]
    total = seconds(float(spec["length"]) + 1.0)
    mix = np.zeros(total)
    for one in layers:
        start, body = layer(one, rng, where)
        end = min(total, start + len(body))
        mix[start:end] += body[: end - start]
    if spec.get("room", 0.0):
        mix = room(mix, 0.6, float(spec["room"]), rng, circular=False)
    return finish_effect(mix, spec, where)


def stable_seed(text: str) -> int:
    """A seed that depends only on the name, so that a sound comes out the same on every bake."""
    return int(hashlib.sha1(text.encode()).hexdigest()[:8], 16)


# ---------------------------------------------------------------- music


def parse_voice(text: str, where: str) -> list[tuple[float, float, list[str]]]:
    """Note list to (start beat, length in beats, notes), ending with (total beats, 0, []).
    Tokens: D4:1, D3+A3:2, -:1 (a rest); '|' marks bars for the reader; ( ... )*3 repeats."""
    text = re.sub(r"#.*", "", text)
    while True:
        m = re.search(r"\(([^()]*)\)\*(\d+)", text)
        if not m:
            break
        text = text[: m.start()] + " ".join([m.group(1)] * int(m.group(2))) + text[m.end() :]
    events, beat = [], 0.0
    for token in text.replace("|", " ").split():
        m = re.fullmatch(r"([^:]+):([\d.]+)", token)
        if not m:
            raise SystemExit(f"{where}: cannot read note {token!r}")
        length = float(m.group(2))
        if m.group(1) != "-":
            names = m.group(1).split("+")
            for name in names:
                try:
                    note_freq(name)
                except ValueError:
                    raise SystemExit(f"{where}: not a note: {name!r}") from None
            events.append((beat, length, names))
        beat += length
    return events + [(beat, 0.0, [])]


INSTRUMENTS = {
    # name: (spectrum or pluck, attack, decay, release, detune in cents, vibrato in semitones)
    "harp": ("pluck", 0.003, None, 0.08, 0.0, 0.0),
    "glass": ("glass", 0.012, 1.4, 0.3, 0.0, 0.0),
    "celesta": ("bell", 0.004, 0.7, 0.2, 0.0, 0.0),
    "pad": ("pad", 0.9, None, 1.2, 7.0, 0.0),
    "flute": ("flute", 0.07, None, 0.15, 0.0, 0.12),
    "bass": ("bass", 0.02, 1.2, 0.15, 0.0, 0.0),
}


def render_note(instrument: str, freq: float, length_s: float, rng: np.random.Generator,
                brightness: float) -> np.ndarray:
    if instrument == "drum":
        n = seconds(0.5)
        return knock(n, freq * 2.2, freq, 0.09, rng) * 0.9 + band_noise(n, 200, 2500, rng) * np.exp(
            -np.arange(n) / RATE / 0.03) * 0.08
    if instrument == "shaker":
        n = seconds(0.12)
        return band_noise(n, 4000, 12000, rng) * envelope(n, 0.008, 0.025, 0.03) * 0.5
    kind, attack, decay, release, detune, vibrato = INSTRUMENTS[instrument]
    ring = length_s + (release if decay is None else max(release, decay * 2.5))
    n = seconds(ring)
    if kind == "pluck":
        tone = pluck(freq, seconds(length_s + 1.6), brightness, rng)
        return tone * envelope(len(tone), 0.002, None, 0.3)
    tone = partial_tone(freq, n, SPECTRA[kind], decay, attack, 0.01, 0.0, vibrato, detune)
    hold = seconds(length_s)
    fade = np.ones(n)
    r = seconds(release)
    fade[hold : hold + r] = 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, len(fade[hold : hold + r])))
    fade[hold + r :] = 0
    return tone * fade


def add_wrapped(track: np.ndarray, start: int, tone: np.ndarray) -> None:
    """Mixes tone into the loop at start; what rings past the end comes back in at the beginning."""
    loop = len(track)
    pos = 0
    while pos < len(tone):
        at = (start + pos) % loop
        take = min(len(tone) - pos, loop - at)
        track[at : at + take] += tone[pos : pos + take]
        pos += take


def render_music(name: str, piece: dict, where: str) -> np.ndarray:
    tempo = float(piece["tempo"])
    beats = float(piece["beats"])
    beat_s = 60.0 / tempo
    loop = seconds(beats * beat_s)
    rng = np.random.default_rng(stable_seed(name))
    left, right = np.zeros(loop), np.zeros(loop)
    for vi, voice in enumerate(piece.get("voice", [])):
        instrument = voice["instrument"]
        events = parse_voice(voice["notes"], f"{where} (voice {vi + 1})")
        gain = float(voice.get("gain", 0.5))
        pan = float(voice.get("pan", 0.0))
        swing = float(voice.get("humanise", 0.006))
        for beat, blen, names in events[:-1]:
            for note in names:
                tone = render_note(instrument, note_freq(note), blen * beat_s, rng,
                                   float(voice.get("brightness", 0.5)))
                tone *= gain * rng.uniform(0.85, 1.0)
                start = (seconds(beat * beat_s) + int(rng.normal(0, swing) * RATE)) % loop
                add_wrapped(left, start, tone * math.cos((pan + 1) * math.pi / 4))
                add_wrapped(right, start, tone * math.sin((pan + 1) * math.pi / 4))
    wet = float(piece.get("room", 0.25))
    left = room(left, 2.4, wet, np.random.default_rng(1), circular=True)
    right = room(right, 2.4, wet, np.random.default_rng(2), circular=True)
    out = np.stack([left, right], axis=1)
    level = TARGET_LOUDNESS - 3.0 + float(piece.get("level", 0.0))
    out *= 10 ** ((level - loudness(out)) / 20)
    peak = np.max(np.abs(out))
    if peak > PEAK_LIMIT:
        out *= PEAK_LIMIT / peak
    return out


# ---------------------------------------------------------------- the bake


def sources(src: pathlib.Path) -> tuple[dict, dict]:
    """Reads effects.toml and music/*.toml; returns {file name: (recipe, where)} for each."""
    effects_file = src / "effects.toml"
    try:
        effects = tomllib.loads(effects_file.read_text(encoding="utf-8"))
    except (OSError, tomllib.TOMLDecodeError) as err:
        raise SystemExit(f"{common.rel(effects_file)}: {err}") from None
    effect_specs = {}
    for name, spec in effects.items():
        where = f"{common.rel(effects_file)}: {name}"
        check_effect(name, spec, where)
        effect_specs[f"{name}.ogg"] = (spec, where)
    music_specs = {}
    for path in sorted((src / "music").glob("*.toml")):
        try:
            piece = tomllib.loads(path.read_text(encoding="utf-8"))
        except tomllib.TOMLDecodeError as err:
            raise SystemExit(f"{common.rel(path)}: {err}") from None
        check_music(piece, common.rel(path))
        music_specs[f"{path.stem}.ogg"] = (piece, common.rel(path))
    return effect_specs, music_specs


TONES = set(SPECTRA) | {"pluck"}
LAYER_NEEDS = {"noise": ("band",), "sweep": ("freq",), "knock": ("freq",), "crackle": ("band", "density")}


def number(value, where: str, what: str) -> float:
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not math.isfinite(value):
        raise SystemExit(f"{where}: {what} must be a number, not {value!r}")
    return float(value)


def check_effect(name: str, spec: dict, where: str) -> None:
    """Stops the bake, naming the recipe, on anything that would fail or go wrong while rendering."""
    if not isinstance(spec, dict) or "length" not in spec or not spec.get("layer"):
        raise SystemExit(f"{where}: needs a length and at least one layer")
    if not 0 < number(spec["length"], where, "length") <= 10:
        raise SystemExit(f"{where}: length must be above 0 and at most 10 s")
    for i, one in enumerate(spec["layer"], start=1):
        at = f"{where}, layer {i}"
        kind = one.get("kind")
        if kind not in TONES and kind not in LAYER_NEEDS:
            raise SystemExit(f"{at}: unknown layer kind {kind!r}")
        for field in LAYER_NEEDS.get(kind, ()):
            if field not in one:
                raise SystemExit(f"{at}: a {kind} layer needs {field}")
        if kind in TONES:
            notes = one.get("notes") or ([one["note"]] if "note" in one else [])
            if not notes:
                raise SystemExit(f"{at}: a {kind} layer needs note or notes")
            for chord in notes:
                for part in str(chord).split("+"):
                    try:
                        note_freq(part)
                    except ValueError:
                        raise SystemExit(f"{at}: not a note: {part!r}") from None
        for field in ("dur", "at", "gain", "attack", "decay", "release", "every"):
            if field in one and number(one[field], at, field) < 0:
                raise SystemExit(f"{at}: {field} must not be negative")
        for field in ("band", "to_band", "freq"):
            if field in one and (len(one[field]) != 2 or min(number(v, at, field) for v in one[field]) <= 0):
                raise SystemExit(f"{at}: {field} must be two frequencies above 0 Hz")


def check_music(piece: dict, where: str) -> None:
    """Stops the bake, naming the file and voice, on a piece that cannot loop as written."""
    for field in ("tempo", "beats"):
        if field not in piece or number(piece[field], where, field) <= 0:
            raise SystemExit(f"{where}: needs a {field} above 0")
    if not piece.get("voice"):
        raise SystemExit(f"{where}: has no voice")
    for vi, voice in enumerate(piece["voice"], start=1):
        vwhere = f"{where} (voice {vi})"
        instrument = voice.get("instrument")
        if instrument not in INSTRUMENTS and instrument not in ("drum", "shaker"):
            raise SystemExit(f"{vwhere}: unknown instrument {instrument!r}")
        length = parse_voice(voice.get("notes", ""), vwhere)[-1][0]
        if abs(length - float(piece["beats"])) > 1e-6:
            raise SystemExit(f"{vwhere}: the notes last {length:g} beats, the loop {float(piece['beats']):g}")


def write_ogg(path: pathlib.Path, data: np.ndarray) -> None:
    """Writes in modest blocks: libsndfile's Vorbis writer can fail on one very large write."""
    tmp = path.with_name(path.name + ".tmp")
    data = np.ascontiguousarray(data, dtype=np.float32)
    channels = 1 if data.ndim == 1 else data.shape[1]
    with soundfile.SoundFile(str(tmp), "w", RATE, channels, format="OGG", subtype="VORBIS") as f:
        for start in range(0, len(data), 8192):
            f.write(data[start : start + 8192])
    tmp.replace(path)


def bake_from(src: pathlib.Path, out: pathlib.Path, cache: pathlib.Path) -> list[str]:
    """Bakes every sound of src into out, redoing only those whose recipe changed; returns the names."""
    effect_specs, music_specs = sources(src)
    out.mkdir(parents=True, exist_ok=True)
    cache.mkdir(parents=True, exist_ok=True)
    jobs, done = [], []
    # The music first: the longest jobs start first and the short effects fill in around them.
    for kind, specs in (("music", music_specs), ("effect", effect_specs)):
        for file_name, (spec, where) in specs.items():
            key = hashlib.sha256(json.dumps([CODE, kind, file_name, spec], sort_keys=True).encode()).hexdigest()
            cached = cache / f"{file_name}.{key[:16]}"
            if not cached.exists():
                jobs.append((kind, file_name, spec, where, str(cached)))
            done.append((file_name, cached))
    # Two workers: the longest piece bounds the time anyway, and the pictures bake beside this in a pool of their own.
    with ProcessPoolExecutor(max_workers=min(WORKERS, max(1, len(jobs)))) as pool:
        list(pool.map(render_job, jobs))
    for file_name, cached in done:
        common.copy_if_changed(cached, out / file_name)
    return [name for name, _ in done]


def render_job(job: tuple) -> None:
    """Renders one sound into the cache, under a name that holds the hash of its recipe."""
    kind, file_name, spec, where, cached = job
    render = render_music if kind == "music" else render_effect
    cached = pathlib.Path(cached)
    write_ogg(cached, render(file_name[:-4], spec, where))
    for old in cached.parent.glob(f"{file_name}.*"):
        if old != cached:
            old.unlink()


def bake(out: pathlib.Path, cache: pathlib.Path) -> None:
    bake_from(SOURCE, out, cache)
