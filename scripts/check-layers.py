#!/usr/bin/env python3
"""Fails when an include runs up the layers of src/: numerics <- platform <- draw <- panel.

numerics includes nothing of platform, draw, panel or Qt; platform nothing of draw or panel;
draw nothing of panel. The drawing layer's Qt-free library (kelvane_geometry in
src/CMakeLists.txt) and every draw/ header it reaches include neither Qt nor platform.
"""
import re
import sys
from pathlib import Path

SRC = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src")
LAYERS = ["numerics", "platform", "draw", "panel"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def includes(path):
    return [(m.group(1), m.group(2)) for m in INCLUDE.finditer(path.read_text(encoding="utf-8"))]


def is_qt(kind, name):
    return kind == "<" and re.match(r"Q[A-Za-z]*(/|$)", name) is not None


def geometry_files():
    cmake = (SRC / "CMakeLists.txt").read_text(encoding="utf-8")
    block = re.search(r"add_library\(kelvane_geometry\b(.*?)\)", cmake, re.DOTALL)
    if not block:
        return []
    sources = [SRC / s for s in block.group(1).split() if s.endswith(".cpp")]
    files, todo = set(), [f for s in sources for f in (s, s.with_suffix(".h")) if f.exists()]
    while todo:  # the sources, their headers and every draw/ header they reach
        f = todo.pop()
        if f in files:
            continue
        files.add(f)
        todo += [SRC / n for k, n in includes(f) if k == '"' and n.startswith("draw/") and (SRC / n).exists()]
    return sorted(files)


def main():
    faults = []
    for layer in LAYERS:
        above = LAYERS[LAYERS.index(layer) + 1:]
        for path in sorted((SRC / layer).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for kind, name in includes(path):
                top = name.split("/")[0]
                if kind == '"' and top in above:
                    faults.append(f"{path.relative_to(SRC)} includes {name}, a layer above {layer}")
                if layer == "numerics" and is_qt(kind, name):
                    faults.append(f"{path.relative_to(SRC)} includes Qt's <{name}>")
    for path in geometry_files():
        for kind, name in includes(path):
            if is_qt(kind, name) or (kind == '"' and name.split("/")[0] == "platform"):
                faults.append(f"{path.relative_to(SRC)} is in the Qt-free geometry library but includes {name}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if not faults:
        print(f"layer includes: clean ({SRC})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
