#!/usr/bin/python3
"""Checks the baked texts in a Resources folder as the game reads them, and that the bake refuses bad sources.

    /usr/bin/python3 assets/check_texts.py build/Resources

The baked files: the four string tables are plain UTF-8 with LF line ends and no line over 512 bytes; read the way
the game reads them (key || value, backslash-n a line break), they hold the same keys, with the same printf
conversions in every language; every picture or list that a table names for its language is in the folder; and
each achievements list is a property list with the 25 achievements the game counts, their targets right; and every
key that the game's code looks up by a literal is in the tables.

The bad sources: each case below spoils one line of a copy of assets/text, and the bake must stop and name the file.
The achievement rows: the bake measures each row's texts where the screen puts them.
"""

from __future__ import annotations

import pathlib
import plistlib
import re
import shutil
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from bake import texts  # noqa: E402

HOOKED = (["level_10", "level_20", "level_30", "level_70", "level_120", "level_180"]
          + [f"tuple_{n}" for n in (2, 3, 4, 5, 6)] + [f"combo_{n}" for n in (1, 3, 5, 7)]
          + ["spirit_50", "spirit_100", "spirit_150"]
          + [f"turn_score_{n}" for n in (5000, 10000, 20000, 40000)] + ["ice_turn_50", "ice_turn_100", "ice_turn_200"])


def read_table(data: bytes) -> dict[str, str]:
    """A string table as the game loads it: lines end at LF or NUL; the key runs to the first '||'."""
    table = {}
    for line in data.replace(b"\0", b"\n").split(b"\n"):
        if b"||" not in line:
            continue
        key, value = line.split(b"||", 1)
        table[key.decode().replace("\\n", "\n")] = value.decode().replace("\\n", "\n")
    return table


def check_tables(resources: pathlib.Path) -> tuple[list[str], dict[str, dict[str, str]]]:
    problems, tables = [], {}
    for lang in texts.LANGS:
        name = texts.TABLE_NAME.format(lang=lang)
        path = resources / name
        if not path.exists():
            problems.append(f"{name}: missing")
            continue
        data = path.read_bytes()
        if data.startswith(b"\xef\xbb\xbf"):
            problems.append(f"{name}: starts with a byte order mark")
        if b"\r" in data:
            problems.append(f"{name}: has carriage returns")
        if not data.endswith(b"\n"):
            problems.append(f"{name}: the last line has no line end")
        for number, line in enumerate(data.split(b"\n"), start=1):
            if len(line) > texts.MAX_LINE:
                problems.append(f"{name}:{number}: {len(line)} bytes")
        try:
            data.decode("utf-8")
        except UnicodeDecodeError:
            problems.append(f"{name}: not UTF-8")
            continue
        tables[lang] = read_table(data)
    if "en" in tables:
        for lang, table in tables.items():
            if set(table) != set(tables["en"]):
                diff = sorted(set(table) ^ set(tables["en"]))
                problems.append(f"{texts.TABLE_NAME.format(lang=lang)}: keys differ from English: {diff[:5]}")
            for key in set(table) & set(tables["en"]):
                if texts.conversions(table[key]) != texts.conversions(tables["en"][key]):
                    problems.append(f"{texts.TABLE_NAME.format(lang=lang)}: {key}: conversions differ from English")
    return problems, tables


def check_named_files(resources: pathlib.Path, tables: dict[str, dict[str, str]]) -> list[str]:
    problems = []
    for lang, table in tables.items():
        for key, value in table.items():
            if key.endswith((".png", ".plist")) and not (resources / value).exists():
                problems.append(f"{texts.TABLE_NAME.format(lang=lang)}: {key} names {value}, which is not baked")
    return problems


def check_achievements(resources: pathlib.Path, tables: dict[str, dict[str, str]]) -> list[str]:
    problems = []
    for lang, table in tables.items():
        name = table.get(texts.ACHIEVEMENTS_KEY, "")
        try:
            root = plistlib.loads((resources / name).read_bytes(), fmt=plistlib.FMT_XML)
        except (OSError, plistlib.InvalidFileException, ValueError) as err:
            problems.append(f"{name or lang}: not a readable property list ({err})")
            continue
        entries = root.get("achievements") if isinstance(root, dict) else None
        if not isinstance(entries, list):
            problems.append(f"{name}: no achievements array")
            continue
        by_id = {}
        for entry in entries:
            if not isinstance(entry, dict) or any(not isinstance(entry.get(k), str) or not entry[k]
                                                  for k in ("aid", "name", "desc", "score", "target")):
                problems.append(f"{name}: an entry lacks one of aid, name, desc, score, target as text")
                continue
            by_id[entry["aid"]] = entry
        for aid in HOOKED:
            entry = by_id.get(aid)
            if entry is None:
                problems.append(f"{name}: no {aid}")
                continue
            if not (entry["score"].isdigit() and entry["target"].isdigit()):
                problems.append(f"{name}: {aid}: score and target must be whole numbers")
            elif aid.startswith("level_") and entry["target"] != aid.split("_")[1]:
                problems.append(f"{name}: {aid}: target {entry['target']}, the stage is {aid.split('_')[1]}")
            elif aid.startswith("spirit_") and entry["target"] != "1":
                problems.append(f"{name}: {aid}: target {entry['target']}; the progress is spirit / {aid[7:]}, so 1")
    return problems


LOOKUP = re.compile(r'KLocalizedString\(\s*"((?:[^"\\]|\\.)*)"\s*\)')


def check_code_keys(tables: dict[str, dict[str, str]]) -> list[str]:
    """Every key that the game's code looks up by a literal is in the tables, so no screen shows "ERROR"."""
    code = pathlib.Path(__file__).resolve().parents[1] / "Classes"
    if "en" not in tables or not code.is_dir():
        return []
    problems = []
    for path in sorted(code.rglob("*")):
        if path.suffix not in (".cpp", ".h", ".inl"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").split("\n"), start=1):
            for literal in LOOKUP.findall(line):
                key = literal.replace("\\n", "\n").replace('\\"', '"')
                if key not in tables["en"]:
                    problems.append(f"{path.relative_to(code.parent)}:{number}: looks up {literal!r}, which no table holds")
    return problems


# English as the player reads it where the game builds a sentence around a text: the key, and the sentences the
# game makes of it with the values it can give. The shop puts a pack's name (plural or a sum of gold) before its
# purchase notice; a classic first clear may give a single gem.
SENTENCES = {
    "text_purchase_complete": lambda text: [f"{name} {text}" for name in ("10 Gems", "100 Gems", "3,000,000 G")],
    "result_getGems_popup_msg": lambda text: [text.replace("%d", str(n)) for n in (1, 3)],
}
STUMBLES = (
    (re.compile(r"\bGems (has|is|was)\b"), "a plural pack name with a singular verb"),
    (re.compile(r"\b1 (gems|pts|seconds|moves)\b", re.IGNORECASE), "one with a plural noun"),
)


def check_english_sentences(tables: dict[str, dict[str, str]]) -> list[str]:
    """The sentences the game makes of English texts read as English: the verb agrees with the pack name before it,
    and a count of one takes a singular noun."""
    problems = []
    for key, sentences in SENTENCES.items():
        text = tables.get("en", {}).get(key)
        if text is None:
            continue
        for sentence in sentences(text):
            for pattern, what in STUMBLES:
                if pattern.search(sentence):
                    problems.append(f"string_en.lng: {key}: {sentence!r}: {what}")
    return problems


# ---------------------------------------------------------------- bad sources


def spoil(src: pathlib.Path, file: str, key: str, column: str, change) -> None:
    """Rewrites one cell of the row whose first cell is key."""
    path = src / file
    lines = path.read_text(encoding="utf-8").split("\n")
    header = next(line.split("\t") for line in lines if line and not line.startswith("#"))
    col = header.index(column)
    for i, line in enumerate(lines):
        cells = line.split("\t")
        if cells[0] == key and len(cells) == len(header):
            cells[col] = change(cells[col])
            lines[i] = "\t".join(cells)
            break
    path.write_text("\n".join(lines), encoding="utf-8")


BAD_SOURCES = [
    # (what, file, key, column, change, words the message must hold)
    ("a language lacks a key", "strings.tsv", "Easy", "ko", lambda v: "", ["Easy", "ko"]),
    ("conversions differ between languages", "strings.tsv", "format_score", "ja", lambda v: "%s", ["format_score", "ja"]),
    ("conversions differ from the args column", "strings.tsv", "format_gem_count", "args", lambda v: "%s",
     ["format_gem_count"]),
    ("a conversion where the key takes no argument", "strings.tsv", "exit_app_confirm", "en",
     lambda v: v + " 100% sure?", ["exit_app_confirm", "en"]),
    ("a lone percent sign", "strings.tsv", "txt_chance", "ko", lambda v: v + " 100%", ["txt_chance", "ko", "%%"]),
    ("a character without a glyph", "strings.tsv", "text_nickname", "zh-Hans", lambda v: v + "\U00013000",
     ["text_nickname", "U+13000"]),
    ("a line over 512 bytes", "strings.tsv", "alert_connection", "ja", lambda v: v + "あ" * 170,
     ["alert_connection", "512"]),
    ("a text too wide for its room", "strings.tsv", "text_second", "en", lambda v: "seconds", ["text_second", "room"]),
    ("a trailing space trimmed away", "strings.tsv", "format_nickname_ranking", "zh-Hans", str.rstrip,
     ["format_nickname_ranking", "space"]),
    ("an achievement without a text", "achievements.tsv", "combo_3", "zh-Hans", lambda v: "", ["combo_3", "zh-Hans"]),
    ("an achievement character without a glyph", "achievements.tsv", "level_10", "en", lambda v: v + "\U00013000",
     ["level_10", "U+13000"]),
]


def check_bad_sources() -> list[str]:
    problems = []
    for what, file, key, column, change, words in BAD_SOURCES:
        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp) / "text"
            shutil.copytree(texts.SOURCE, src)
            spoil(src, file, key, column, change)
            try:
                texts.bake_from(src, pathlib.Path(tmp) / "out", pathlib.Path(tmp) / "cache")
            except SystemExit as stop:
                message = str(stop)
                if not message.startswith(str(src / file)) or any(w not in message for w in words):
                    problems.append(f"bad source, {what}: the bake said {message!r}")
                continue
            problems.append(f"bad source, {what}: the bake went on")
    return problems


def check_row_room() -> list[str]:
    """The bake measures each achievement's texts where the screen's row puts them: laid out as the rows once
    were, with two-line descriptions left at the height of one-line ones, the first such row must be refused."""
    lift = getattr(texts, "TWO_LINE_LIFT", 0)
    try:
        texts.TWO_LINE_LIFT = 0
        with tempfile.TemporaryDirectory() as tmp:
            texts.bake_from(texts.SOURCE, pathlib.Path(tmp) / "out", pathlib.Path(tmp) / "cache")
    except SystemExit as stop:
        message = str(stop)
        if not all(w in message for w in ("achievements.tsv", "tuple_6 (en)", "rule below the row")):
            return [f"unlifted rows: the bake said {message!r}"]
        return []
    finally:
        texts.TWO_LINE_LIFT = lift
    return ["unlifted rows: the bake let two-line descriptions reach into the rule below their row"]


def main(resources: pathlib.Path) -> int:
    problems, tables = check_tables(resources)
    problems += check_named_files(resources, tables)
    problems += check_achievements(resources, tables)
    problems += check_code_keys(tables)
    problems += check_english_sentences(tables)
    problems += check_bad_sources()
    problems += check_row_room()
    for problem in problems:
        print(problem)
    print(f"check_texts: {len(tables)} string tables, {len(BAD_SOURCES)} bad sources; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(pathlib.Path(sys.argv[1])))
