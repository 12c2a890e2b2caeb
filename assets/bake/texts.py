"""Bakes the game's texts: the four string tables and an achievements list for each language.

Sources, in assets/text/, one column a language so that a translator edits one file:
- strings.tsv: key, printf arguments, room, then the text in en, ja, ko and zh-Hans.
- achievements.tsv: aid, score, target, field (name or desc), then the four languages.

Out come "string_<lang>.lng" (one key||value line a row, UTF-8 without a byte order mark, LF line ends, \\n
standing for a line break) and, for each language, the achievements property list under the file name that
its string table gives for the key "achievements.plist"; the English list is also written under that plain name.

The bake stops, naming the file, the key and the language, when a language lacks a text, when the printf
conversions of a text differ from the arguments column, when Noto Sans CJK Bold has no glyph for a character,
when a table line is over 512 bytes, or when a text does not fit the room the row gives it; an achievement's
name and description are also measured where the achievements screen puts them in its row.
"""

from __future__ import annotations

import hashlib
import pathlib
import re
from dataclasses import dataclass
from xml.sax.saxutils import escape

from PIL import ImageFont

from bake import common

SOURCE = pathlib.Path(__file__).resolve().parents[1] / "text"
LANGS = ("en", "ja", "ko", "zh-Hans")
TABLE_NAME = "string_{lang}.lng"
ACHIEVEMENTS_KEY = "achievements.plist"
MAX_LINE = 512  # bytes of one table line, key, "||" and value, without its line end
MAX_PART = 511  # bytes of a key or of a value

PRINTF = re.compile(r"%(?:%|[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcspn])")
SAMPLES = {"d": "88", "s": "Nickname"}  # stand-ins for the arguments when a text is measured
SLACK = 0.5  # points: the game's renderer and this measure may differ by a hair


def conversions(text: str) -> list[str]:
    """The printf conversions of a text, in order, without the literal %%."""
    return [c for c in PRINTF.findall(text) if c != "%%"]


def unescape(text: str) -> str:
    return text.replace("\\n", "\n")


@dataclass
class Row:
    line: int  # line number in the source, for messages
    cells: dict[str, str]


def read_tsv(path: pathlib.Path, columns: tuple[str, ...]) -> list[Row]:
    """Reads a tab-separated table with a header; lines starting with # are notes for the reader."""
    where = common.rel(path)
    try:
        data = path.read_bytes()
    except OSError as err:
        raise SystemExit(f"{where}: {err.strerror}") from None
    if data.startswith(b"\xef\xbb\xbf"):
        raise SystemExit(f"{where}: starts with a byte order mark")
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as err:
        raise SystemExit(f"{where}: not UTF-8 at byte {err.start}") from None
    if "\r" in text:
        raise SystemExit(f"{where}: has carriage returns; save it with LF line ends")
    header, rows = None, []
    for number, line in enumerate(text.split("\n"), start=1):
        if not line or line.startswith("#"):
            continue
        cells = line.split("\t")
        if header is None:
            header = cells
            if tuple(header) != columns:
                raise SystemExit(f"{where}:{number}: the columns must be {' '.join(columns)}")
            continue
        if len(cells) != len(header):
            raise SystemExit(f"{where}:{number}: {len(cells)} cells where the header has {len(header)}")
        rows.append(Row(number, dict(zip(header, cells))))
    if header is None:
        raise SystemExit(f"{where}: no header line")
    return rows


# ---------------------------------------------------------------- measuring


class Ruler:
    """Widths of text in points, as the game's labels draw it in Noto Sans CJK Bold."""

    def __init__(self) -> None:
        self._fonts: dict[float, object] = {}

    def _font(self, size: float):
        if size not in self._fonts:
            self._fonts[size] = ImageFont.truetype(str(common.CJK_FONT), round(size * 8), index=0)
        return self._fonts[size]

    def width(self, text: str, size: float) -> float:
        return self._font(size).getlength(text) / 8

    def line_height(self, size: float) -> float:
        """The distance between two lines of a label, its face's ascent and descent."""
        ascent, descent = self._font(size).getmetrics()
        return (ascent + descent) / 8

    def ink(self, text: str, size: float) -> tuple[float, float]:
        """How far below the top of its line a line of text begins and ends to draw."""
        _, top, _, bottom = self._font(size).getbbox(text, anchor="la")
        return top / 8, bottom / 8

    def wrap(self, text: str, width: float, size: float) -> list[str]:
        """Breaks text as the labels do: at newlines, then greedily at the pieces of `words`."""
        lines = []
        for paragraph in text.split("\n"):
            line = ""
            for word in words(paragraph):
                candidate = line + word
                if line and self.width(candidate.rstrip(), size) > width + SLACK:
                    lines.append(line.rstrip())
                    line = word.lstrip()
                else:
                    line = candidate
            lines.append(line.rstrip())
        return lines


CLOSING = set("、。，．・：；？！）」』】〉》〕〗〙〟’”｝］｠»ー‐゠–〜～…‥々〻ゝゞヽヾ"
              "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
              ",.!?:;)]}%")  # characters that must not begin a line: closing marks, small kana, "ー" and the like
OPENING = set("（「『【〈《〔〖〘〝‘“｛［｟«([{")  # characters that must not end a line


def is_cjk(ch: str) -> bool:
    c = ord(ch)
    return (0x1100 <= c <= 0x11FF or 0x2E80 <= c <= 0x9FFF or 0xA960 <= c <= 0xA97F or 0xAC00 <= c <= 0xD7FF
            or 0xF900 <= c <= 0xFAFF or 0xFF00 <= c <= 0xFFEF or 0x20000 <= c <= 0x3FFFF)


def is_hangul(ch: str) -> bool:
    c = ord(ch)
    return 0x1100 <= c <= 0x11FF or 0x3130 <= c <= 0x318F or 0xA960 <= c <= 0xA97F or 0xAC00 <= c <= 0xD7FF


def words(text: str) -> list[str]:
    """Pieces after which a line may break, as the labels cut them: after a run of spaces, and around
    Chinese and Japanese characters (Korean breaks at its spaces); never before a closing mark, a small kana or
    "ー", never after an opening bracket, and never inside a number or between a number and its counter."""
    def space(ch: str) -> bool:
        return ch in " \t\u3000"

    def around(ch: str) -> bool:
        return bool(ch) and is_cjk(ch) and not is_hangul(ch)

    def digit(ch: str) -> bool:
        return "0" <= ch <= "9" or "０" <= ch <= "９"

    def may_break(ch: str, nxt: str) -> bool:
        if not nxt or nxt in CLOSING or ch in OPENING:
            return False
        if space(ch):
            return not space(nxt)
        if digit(ch) and (digit(nxt) or around(nxt)):
            return False
        return (around(ch) or around(nxt)) and not space(nxt)

    out, word = [], ""
    for i, ch in enumerate(text):
        word += ch
        if may_break(ch, text[i + 1] if i + 1 < len(text) else ""):
            out.append(word)
            word = ""
    if word:
        out.append(word)
    return out


def sample(text: str) -> str:
    """The text as a player might see it, its conversions replaced by typical values."""
    return PRINTF.sub(lambda m: SAMPLES.get(m.group(0)[-1], "0") if m.group(0) != "%%" else "%", text)


def styled_lines(markup: str, ruler: Ruler) -> list[float]:
    """Widths of the lines of styled-label markup (runs split by |: c colour, s size, t text)."""
    widths, x, size = [], 0.0, 12.0
    for run in markup.split("|"):
        if run[:1] == "s":
            size = float(run[1:])
        elif run[:1] == "t":
            parts = run[1:].split("\n")
            for i, part in enumerate(parts):
                x += ruler.width(part, size)
                if i < len(parts) - 1:
                    widths.append(x)
                    x = 0.0
    widths.append(x)
    return widths


def check_styled(markup: str) -> str | None:
    runs = markup.split("|")
    for run in runs:
        if run[:1] not in ("c", "s", "t"):
            return f"markup run {run!r} starts with neither c, s nor t"
        if run[:1] == "c" and not re.fullmatch(r"c[0-9A-Fa-f]{6}", run):
            return f"markup colour {run!r} is not cRRGGBB"
        if run[:1] == "s" and not re.fullmatch(r"s\d+(\.\d+)?", run):
            return f"markup size {run!r} is not a number"
    if runs[0][:1] != "c":
        return "markup must begin with a colour run (the label's own colour is black)"
    rgb = [int(runs[0][i : i + 2], 16) for i in (1, 3, 5)]
    if 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2] < 150:
        return "markup must begin with a light colour: it stands on a dark strip"
    return None


def room_problem(room: str, text: str, lang: str, ruler: Ruler) -> str | None:
    """What is wrong with text (escapes already undone) in the room a row gives it, or None."""
    shown = sample(text)
    lines = shown.split("\n")
    for rule in filter(None, (r.strip() for r in room.split(";"))):
        kind, *args = rule.split()
        try:
            nums = [float(a) for a in args]
        except ValueError:
            return f"cannot read room {rule!r}"
        if kind == "line":
            width, size = nums
            if len(lines) > 1:
                return "must be one line"
            if ruler.width(shown, size) > width + SLACK:
                return f"{ruler.width(shown, size):.0f} points wide at size {size:g}, room for {width:g}"
        elif kind == "lines":
            count, width, size = nums
            if len(lines) > count:
                return f"{len(lines)} lines, room for {count:g}"
            for line in lines:
                if ruler.width(line, size) > width + SLACK:
                    return f"line {line!r} is {ruler.width(line, size):.0f} points at size {size:g}, room for {width:g}"
        elif kind == "wrap":
            count, width, size = nums
            got = ruler.wrap(shown, width, size)
            if len(got) > count:
                return f"wraps to {len(got)} lines at {width:g} points, size {size:g}; room for {count:g}"
        elif kind == "first":
            width, size = nums
            if ruler.width(lines[0], size) > width + SLACK:
                return f"first line is {ruler.width(lines[0], size):.0f} points at size {size:g}, room for {width:g}"
        elif kind == "second":
            count, width, size = nums
            if len(lines) != 2:
                return "must have exactly two lines: the second is also shown alone"
            got = ruler.wrap(lines[1], width, size)
            if len(got) > count:
                return f"second line wraps to {len(got)} lines at {width:g} points; room for {count:g}"
        elif kind == "shrink":
            if len(lines) > 1:
                return "must be one line"
        elif kind == "styled":
            count, width = nums
            problem = check_styled(text)
            if problem:
                return problem
            widths = styled_lines(shown, ruler)
            if len(widths) > count:
                return f"{len(widths)} lines, room for {count:g}"
            if max(widths) > width + SLACK:
                return f"a line is {max(widths):.0f} points wide, room for {width:g}"
        elif kind == "bytes":
            most_bytes, most_chars = nums
            if lang == "en" and len(text.encode()) > most_bytes:
                return f"{len(text.encode())} bytes, at most {most_bytes:g}"
            if lang != "en" and len(text) > most_chars:
                return f"{len(text)} characters, at most {most_chars:g}"
        elif kind == "space":
            if not text.endswith(" "):
                return "must end with a space: the next piece follows with no gap (an editor may have trimmed it)"
        elif kind == "file":
            if not re.fullmatch(r"[A-Za-z0-9_.@-]+\.(png|plist)", text):
                return f"{text!r} is not a picture or property list file name"
        elif kind != "-":
            return f"unknown room {rule!r}"
    return None


# ---------------------------------------------------------------- the string tables


def string_tables(path: pathlib.Path, ruler: Ruler) -> dict[str, list[tuple[str, str]]]:
    """Checks strings.tsv and returns, for each language, its (key, value) pairs as they are written."""
    where = common.rel(path)
    rows = read_tsv(path, ("key", "args", "room") + LANGS)
    tables: dict[str, list[tuple[str, str]]] = {lang: [] for lang in LANGS}
    seen: dict[str, int] = {}
    for row in rows:
        key = row.cells["key"]
        at = f"{where}:{row.line}"
        if not key:
            raise SystemExit(f"{at}: a row without a key")
        if key in seen:
            raise SystemExit(f"{at}: key {key!r} is already on line {seen[key]}")
        seen[key] = row.line
        if "||" in key:
            raise SystemExit(f"{at}: key {key!r} holds '||', which separates key and value")
        args = row.cells["args"].split()
        if any(not PRINTF.fullmatch(a) for a in args):
            raise SystemExit(f"{at}: {key}: the args column {row.cells['args']!r} is not a list of conversions")
        common.check_glyphs(unescape(key), common.CJK_FONT, path, f"key {key!r}")
        for lang in LANGS:
            value = row.cells[lang]
            if not value.strip():
                raise SystemExit(f"{at}: {key}: no {lang} text")
            if "%" in PRINTF.sub("", value):
                raise SystemExit(f"{at}: {key} ({lang}): a % that starts no conversion; write %% for a percent sign")
            got = conversions(value)
            if got != args:
                raise SystemExit(f"{at}: {key} ({lang}): printf conversions {' '.join(got) or 'none'}, "
                                 f"the args column has {' '.join(args) or 'none'}")
            common.check_glyphs(unescape(value), common.CJK_FONT, path, f"{key} ({lang})")
            line = f"{key}||{value}".encode()
            if len(line) > MAX_LINE or len(key.encode()) > MAX_PART or len(value.encode()) > MAX_PART:
                raise SystemExit(f"{at}: {key} ({lang}): the table line is {len(line)} bytes, over {MAX_LINE}")
            problem = room_problem(row.cells["room"], unescape(value), lang, ruler)
            if problem:
                raise SystemExit(f"{at}: {key} ({lang}): {problem}")
            tables[lang].append((key, value))
    if ACHIEVEMENTS_KEY not in seen:
        raise SystemExit(f"{where}: no row for {ACHIEVEMENTS_KEY!r}, which names each language's achievements file")
    return tables


def table_bytes(pairs: list[tuple[str, str]]) -> bytes:
    return "".join(f"{key}||{value}\n" for key, value in pairs).encode()


# ---------------------------------------------------------------- achievements


def achievements(path: pathlib.Path, ruler: Ruler) -> dict[str, list[dict[str, str]]]:
    """Checks achievements.tsv and returns, for each language, its list of achievement records."""
    where = common.rel(path)
    rows = read_tsv(path, ("aid", "score", "target", "field") + LANGS)
    records: dict[str, dict[str, dict[str, str]]] = {lang: {} for lang in LANGS}
    order: list[str] = []
    for row in rows:
        at = f"{where}:{row.line}"
        aid, field = row.cells["aid"], row.cells["field"]
        if not re.fullmatch(r"[a-z0-9_]+", aid):
            raise SystemExit(f"{at}: {aid!r} is not an achievement id")
        if field not in ("name", "desc"):
            raise SystemExit(f"{at}: {aid}: field {field!r} is neither name nor desc")
        for number in ("score", "target"):
            if not re.fullmatch(r"[1-9]\d*", row.cells[number]):
                raise SystemExit(f"{at}: {aid}: {number} {row.cells[number]!r} is not a whole number above 0")
        if aid not in order:
            order.append(aid)
        for lang in LANGS:
            record = records[lang].setdefault(aid, {"aid": aid, "score": row.cells["score"],
                                                     "target": row.cells["target"]})
            if (record["score"], record["target"]) != (row.cells["score"], row.cells["target"]):
                raise SystemExit(f"{at}: {aid}: score and target differ from its other row")
            if field in record:
                raise SystemExit(f"{at}: {aid}: a second {field} row")
            text = row.cells[lang]
            if not text.strip():
                raise SystemExit(f"{at}: {aid} {field}: no {lang} text")
            if "\\" in text or "%" in text:
                raise SystemExit(f"{at}: {aid} {field} ({lang}): no escapes or % conversions here")
            common.check_glyphs(text, common.CJK_FONT, path, f"{aid} {field} ({lang})")
            problem = achievement_room(field, text, ruler)
            if problem:
                raise SystemExit(f"{at}: {aid} {field} ({lang}): {problem}")
            record[field] = text
    for lang in LANGS:
        for aid in order:
            record = records[lang][aid]
            missing = [f for f in ("name", "desc") if f not in record]
            if missing:
                raise SystemExit(f"{where}: {aid}: no {missing[0]} row")
            problem = achievement_row_problem(record["name"], record["desc"], ruler)
            if problem:
                raise SystemExit(f"{where}: {aid} ({lang}): {problem}")
    return {lang: [records[lang][aid] for aid in order] for lang in LANGS}


BANNER_SMALLEST = 13  # the banner shrinks a description from size 16; below this it would be hard to read


def achievement_room(field: str, text: str, ruler: Ruler) -> str | None:
    if field == "name":
        if ruler.width(text, TITLE_SIZE) > 205 + SLACK:
            return f"{ruler.width(text, TITLE_SIZE):.0f} points at size {TITLE_SIZE}, room for 205"
        return None
    # How many lines the description may take is the row's business (achievement_row_problem).
    if ruler.width(text, BANNER_SMALLEST) > 280 + SLACK:
        return f"too wide for the banner even at size {BANNER_SMALLEST}"
    return None


# A row of the achievements screen, in points above the dotted rule under it: the title's centre, the top of the
# description and the rule's height. A row whose description takes two lines lifts both texts.
TITLE_SIZE, TITLE_CENTRE = 20, 41.5
DESC_SIZE, DESC_WIDTH, DESC_TOP = 11, 200, 29
TWO_LINE_LIFT = 6
RULE_HEIGHT = 2


def achievement_row_problem(name: str, desc: str, ruler: Ruler) -> str | None:
    """What is wrong with a row holding this title and description, or None: the description's letters must
    stay clear of the title's above them and of the rule below the row, as the screen places them."""
    lines = ruler.wrap(desc, DESC_WIDTH, DESC_SIZE)
    lift = TWO_LINE_LIFT if len(lines) > 1 else 0
    title_skip = ruler.line_height(TITLE_SIZE)
    title_bottom = TITLE_CENTRE + lift + title_skip / 2 - ruler.ink(name, TITLE_SIZE)[1]
    skip = ruler.line_height(DESC_SIZE)
    inks = [ruler.ink(line, DESC_SIZE) for line in lines if line]
    if not inks:
        return None
    top = DESC_TOP + lift
    desc_top = top - min(ink[0] for ink in inks)
    desc_bottom = top - max(i * skip + ink[1] for i, ink in enumerate(inks))
    if desc_bottom < RULE_HEIGHT:
        return (f"the description's {len(lines)} lines reach {RULE_HEIGHT - desc_bottom:.1f} points into the rule "
                "below the row")
    if desc_top > title_bottom:
        return f"the description's first line reaches {desc_top - title_bottom:.1f} points into the title"
    return None


def plist_bytes(records: list[dict[str, str]]) -> bytes:
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "\t<key>achievements</key>", "\t<array>"]
    for record in records:
        out.append("\t\t<dict>")
        for key in ("aid", "name", "desc", "score", "target"):
            out.append(f"\t\t\t<key>{key}</key>")
            out.append(f"\t\t\t<string>{escape(record[key])}</string>")
        out.append("\t\t</dict>")
    out += ["\t</array>", "</dict>", "</plist>", ""]
    return "\n".join(out).encode()


# ---------------------------------------------------------------- the bake


def outputs(src: pathlib.Path) -> dict[str, bytes]:
    """Every file the texts bake into, by name, after all checks passed."""
    ruler = Ruler()
    tables = string_tables(src / "strings.tsv", ruler)
    lists = achievements(src / "achievements.tsv", ruler)
    files = {}
    for lang in LANGS:
        files[TABLE_NAME.format(lang=lang)] = table_bytes(tables[lang])
        name = dict(tables[lang])[ACHIEVEMENTS_KEY]
        if name in files:
            raise SystemExit(f"{common.rel(src / 'strings.tsv')}: {ACHIEVEMENTS_KEY} ({lang}) names {name!r}, "
                             "which another language uses too")
        files[name] = plist_bytes(lists[lang])
    # As with the localised pictures, English also answers to the plain name, for a table that lacks the key.
    files.setdefault(ACHIEVEMENTS_KEY, files[dict(tables["en"])[ACHIEVEMENTS_KEY]])
    return files


def bake_from(src: pathlib.Path, out: pathlib.Path, cache: pathlib.Path) -> list[str]:
    """Bakes src into out unless the sources are unchanged since the last bake; returns the file names."""
    key = hashlib.sha256(pathlib.Path(__file__).read_bytes() + b"".join(
        p.name.encode() + b"\0" + p.read_bytes() for p in sorted(src.glob("*.tsv")))).hexdigest()
    stamp = cache / "texts.stamp"
    if stamp.exists():
        lines = stamp.read_text().split("\n")
        names = [n for n in lines[1:] if n]
        if lines[0] == key and all((out / n).exists() for n in names):
            return names
    files = outputs(src)
    out.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        common.write_if_changed(out / name, data)
    cache.mkdir(parents=True, exist_ok=True)
    stamp.write_text("\n".join([key, *files]) + "\n")
    return list(files)


def bake(out: pathlib.Path, cache: pathlib.Path) -> None:
    bake_from(SOURCE, out, cache)
