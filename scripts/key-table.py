#!/usr/bin/env python3
"""The key table of docs/accessibility.md, made from the lesson's commands and keys
(src/lesson/Commands.h: Commands, KeyBindings) and the marks of the interaction cases
(tests/interaction/cases.json: browserKeeps, pageFails): a row per key with what it does on
the desktop and on the page, and the list of the page's differences. It stands between the
markers <!-- key-table:begin --> and <!-- key-table:end -->.

  python3 scripts/key-table.py           writes the table into docs/accessibility.md
  python3 scripts/key-table.py --check   fails when the docs differ from it, when a case marks
                                         a key the commands table does not leave to the browser,
                                         or when a key of the table is played by no case
"""

import argparse
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
COMMANDS = ROOT / "src" / "lesson" / "Commands.h"
CASES = ROOT / "tests" / "interaction" / "cases.json"
DOCS = ROOT / "docs" / "accessibility.md"
BEGIN, END = "<!-- key-table:begin -->", "<!-- key-table:end -->"

# A key as the lesson's KeyText writes it, modifiers first.
KEY_NAMES = {"Escape": "Esc"}
# Where a key works (TKeyPlace), in the words of each front end.
PLACES = [
    ("InPicture", "on the picture", "on the picture"),
    ("InPanel", "in the control panel", "in the panel"),
    ("InNumbers", "in the Numbers window", "in the Numbers view"),
    ("InWallView", "in the full-screen picture", "in the full-screen picture"),
]
EVERYWHERE = ("in every window of the program", "anywhere on the page")


def fail(message):
    sys.exit(f"scripts/key-table.py: {message}")


def table_rows(source, name):
    """The rows of one `inline constexpr ... name[] = { ... };` table, each as the text
    between its outer braces."""
    match = re.search(r"\b" + name + r"\[\]\s*=\s*\{(.*?)\n\};", source, re.S)
    if not match:
        fail(f"no table {name} in {COMMANDS.relative_to(ROOT)}")
    body = re.sub(r"//[^\n]*", "", match.group(1))
    return [row.strip() for row in re.findall(r"^\s*\{(.*)\},?\s*$", body, re.M)]


def read_commands():
    source = COMMANDS.read_text(encoding="utf-8")
    commands = {}
    for row in table_rows(source, "Commands"):
        fields = [field.strip() for field in re.findall(r'"[^"]*"|[^,]+', row)]
        command, text, _checkable, on_page = fields
        commands[command.removeprefix("TCommand::")] = {"text": json.loads(text), "onPage": on_page == "true"}
    bindings = []
    for row in table_rows(source, "KeyBindings"):
        key = re.match(r"\{\s*TKeyName::(\w+)\s*,\s*(true|false)\s*,\s*(true|false)\s*\}\s*,(.*)", row)
        if not key:
            fail(f"a key binding not understood: {row}")
        name, ctrl, shift, rest = key.groups()
        command, places, keeps = [field.strip() for field in rest.split(",")]
        text = ("Ctrl+" if ctrl == "true" else "") + ("Shift+" if shift == "true" else "") + KEY_NAMES.get(name, name)
        bindings.append({"key": text, "command": command.removeprefix("TCommand::"),
                         "places": [place.strip() for place in places.split("|")], "browserKeeps": keeps == "true"})
    for binding in bindings:
        if binding["command"] not in commands:
            fail(f"the key {binding['key']} runs {binding['command']}, which is not in the Commands table")
    return commands, bindings


def where(places, front):
    if places == ["Everywhere"]:
        return EVERYWHERE[front]
    words = []
    for place in places:
        named = [entry for entry in PLACES if entry[0] == place]
        if not named:
            fail(f"no words for the place {place}")
        words.append(named[0][1 + front])
    return " and ".join(words)


def key_of_case(key):
    """A key as the cases write it ("Backtab", "Ctrl+C") as the table writes it."""
    return {"Escape": "Esc", "Backtab": "Shift+Tab"}.get(key, key)


def make_section(commands, bindings, cases):
    kept = {}    # key: why the browser keeps it
    failing = []  # (case, its mark)
    played = set()
    for case in cases:
        marks = [case] + case["steps"]
        for mark in marks:
            if "browserKeeps" in mark:
                kept[key_of_case(mark["browserKeeps"]["key"])] = mark["browserKeeps"]["why"]
        if "pageFails" in case:
            failing.append(case)
        played.update(key_of_case(step["key"]) for step in case["steps"] if "key" in step)
    not_yet = {key_of_case(key): case["pageFails"]["why"] for case in failing for key in case["pageFails"].get("keys", [])}

    # Keys of one command that work in the same places share a row.
    rows = []
    for binding in bindings:
        same = [row for row in rows if row["command"] == binding["command"] and row["places"] == binding["places"]]
        if same:
            same[0]["keys"].append(binding["key"])
        else:
            rows.append({**binding, "keys": [binding["key"]]})

    lines = [BEGIN,
             "<!-- Made by scripts/key-table.py from src/lesson/Commands.h and the marks of",
             "     tests/interaction/cases.json; run it after changing either. -->",
             "| Key | Command | Desktop | Page |", "|---|---|---|---|"]
    differences = []
    for row in rows:
        command = commands[row["command"]]
        keys = row["keys"]
        why = next((kept[key] for key in keys if key in kept), None)
        if row["browserKeeps"] or not command["onPage"]:
            page = "the browser's own" + (f": {why}" if why else "")
            differences.append(f"- {', '.join(f'**{key}**' for key in keys)} ({command['text']}): "
                               + (f"{why}." if why else "the page leaves the key to the browser."))
        elif any(key in not_yet for key in keys):
            page = "not yet: " + next(not_yet[key] for key in keys if key in not_yet)
        else:
            page = where(row["places"], 1)
        lines.append(f"| {', '.join(keys)} | {command['text']} | {where(row['places'], 0)} | {page} |")

    lines += ["", "Where the page differs, because a browser keeps the key for itself or the page does not yet do it:", ""]
    lines += differences
    lines += [f"- Not yet on the page: {case['pageFails']['why']}." for case in failing]
    lines.append(END)
    return "\n".join(lines), kept, played


def check_marks(commands, bindings, kept, played):
    """The two tables agree: a key a case leaves to the browser is one the commands table does
    not bind on the page, and every key of the commands table is played by a case."""
    problems = []
    for key in kept:
        bound = [binding for binding in bindings if binding["key"] == key]
        if not bound:
            problems.append(f"a case leaves {key} to the browser, but the commands table binds no {key}")
        elif not all(binding["browserKeeps"] or not commands[binding["command"]]["onPage"] for binding in bound):
            problems.append(f"a case leaves {key} to the browser, but the commands table binds it on the page")
    for binding in bindings:
        if binding["key"] not in played:
            problems.append(f"no interaction case plays {binding['key']} ({commands[binding['command']]['text']})")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="fail when docs/accessibility.md differs")
    arguments = parser.parse_args()

    commands, bindings = read_commands()
    cases = json.loads(CASES.read_text(encoding="utf-8"))["cases"]
    section, kept, played = make_section(commands, bindings, cases)
    docs = DOCS.read_text(encoding="utf-8")
    if BEGIN not in docs or END not in docs:
        fail(f"{DOCS.relative_to(ROOT)} has no {BEGIN} … {END}")
    start, end = docs.index(BEGIN), docs.index(END) + len(END)
    made = docs[:start] + section + docs[end:]

    problems = check_marks(commands, bindings, kept, played)
    if arguments.check:
        if made != docs:
            problems.append(f"{DOCS.relative_to(ROOT)}: the key table differs from the commands and the "
                            "interaction cases: run python3 scripts/key-table.py")
        if problems:
            fail("\n  ".join([""] + problems))
        return
    if made != docs:
        DOCS.write_text(made, encoding="utf-8")
    for problem in problems:
        print(f"scripts/key-table.py: {problem}", file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
