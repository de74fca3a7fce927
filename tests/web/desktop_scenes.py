#!/usr/bin/env python3
"""Prints, as JSON, every scene that the desktop's end-to-end tests play (their PLAYED_SCENES,
or the Scene objects of tests/e2e's modules), so that the page's tests play the same scenes
without a copy of the list. Each: its name, the fields in the order the desktop tests
type them (x2 last) and the y2 that the window's coupling gives."""

import json
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import kelvane_e2e  # noqa: E402
import desktop_e2e  # noqa: E402

scenes = []
played = getattr(kelvane_e2e, "PLAYED_SCENES", None)
if played:  # the list the desktop's own tests keep
    for name, value in played.items():
        scenes.append({"name": name, "fields": value.fields(), "y2": "%.2f" % value.y2})
else:
    seen = set()
    for module in (kelvane_e2e, desktop_e2e):
        for name, value in vars(module).items():
            if isinstance(value, kelvane_e2e.Scene) and id(value) not in seen:
                seen.add(id(value))
                scenes.append({"name": name.lower(), "fields": value.fields(), "y2": "%.2f" % value.y2})
json.dump(scenes, sys.stdout)
print()
