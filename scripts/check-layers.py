#!/usr/bin/env python3
"""Fails when an include runs up the layers of src/: numerics <- geometry <- picture <- words <- lesson <- platform <- draw <- panel.

Each layer is one folder of src/ and one library. A file includes nothing of the layers
above its own, and the five pure layers, numerics, geometry, picture, words and lesson, include nothing of Qt.
Every folder of src/ must be a layer, so that a new library is placed in the order too.
The browser core (web) stands beside the Qt layers: it includes the layers up to the one it
stands on and nothing of Qt, and no other layer includes it.
"""
import re
import sys
from pathlib import Path

SRC = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src")
LAYERS = ["numerics", "geometry", "picture", "words", "lesson", "platform", "draw", "panel"]
QT_FREE = {"numerics", "geometry", "picture", "words", "lesson"}
BESIDE = {"web": "lesson"}  # a layer beside the others, and the highest layer it stands on
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def includes(path):
    return [(m.group(1), m.group(2)) for m in INCLUDE.finditer(path.read_text(encoding="utf-8"))]


def is_qt(kind, name):
    return kind == "<" and re.match(r"Q[A-Za-z]*(/|$)", name) is not None


def main():
    faults = [f"src/{d.name}/ is no layer: add it to LAYERS in scripts/check-layers.py"
              for d in sorted(SRC.iterdir()) if d.is_dir() and d.name not in LAYERS and d.name not in BESIDE]
    for layer in LAYERS + list(BESIDE):
        if layer in BESIDE:
            above = LAYERS[LAYERS.index(BESIDE[layer]) + 1:]
        else:
            above = LAYERS[LAYERS.index(layer) + 1:] + list(BESIDE)
        for path in sorted((SRC / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for kind, name in includes(path):
                if kind == '"' and name.split("/")[0] in above:
                    faults.append(f"{path.relative_to(SRC)} includes {name}, a layer above {layer}")
                if (layer in QT_FREE or layer in BESIDE) and is_qt(kind, name):
                    faults.append(f"{path.relative_to(SRC)} includes Qt's <{name}>, but {layer} is free of Qt")
    for fault in faults:
        print(fault, file=sys.stderr)
    if not faults:
        print(f"layer includes: clean ({SRC})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
