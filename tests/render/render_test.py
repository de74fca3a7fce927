#!/usr/bin/env python3
"""kelvane-render as the end-to-end tests and the page's tests call it: its exit status, what
it prints and the picture it writes, for a Start that completes, one that a message stops and
input it refuses.

    render_test.py KELVANE_RENDER OUTPUT_DIR
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import kelvane_e2e as e2e  # noqa: E402

DEFAULT = ["1", "1", "5", "2", "4", "0", "-1", "6", "-1", "6", "60", "1", "2"]


def run(renderer, path, stdin, *arguments):
    arguments = arguments if arguments else (path,)
    return subprocess.run([renderer, *arguments], input=stdin, capture_output=True, timeout=30)


def lines(texts):
    return "".join(t + "\n" for t in texts).encode()


def main():
    renderer, output_dir = sys.argv[1], sys.argv[2]
    os.makedirs(output_dir, exist_ok=True)
    path = os.path.join(output_dir, "render_test.png")
    failures = []

    def expect(condition, message):
        if not condition:
            failures.append(message)

    def picture():
        with open(path, "rb") as png:
            return e2e.Picture.from_png(png.read())

    # The default scene: exit 0, nothing printed, the figures where the worked example puts them.
    result = run(renderer, path, lines(DEFAULT))
    expect(result.returncode == 0 and result.stdout == b"", "default scene: %d %r %r"
           % (result.returncode, result.stdout, result.stderr))
    shown = picture()
    expect((shown.width, shown.height) == (500, 500), "default scene: %d x %d" % (shown.width, shown.height))
    for (x, y), colour in {(143, 357): e2e.TEAL, (429, 286): e2e.TEAL, (143, 281): e2e.BLUE, (1, 429): e2e.RED,
                           (71, 1): e2e.RED, (250, 250): e2e.WHITE}.items():
        expect(shown.at(x, y) == colour, "default scene: (%d, %d) is %s, not %s" % (x, y, shown.at(x, y), colour))
    # The same without the last line end.
    if os.path.exists(path):
        os.remove(path)
    result = run(renderer, path, lines(DEFAULT)[:-1])
    expect(result.returncode == 0 and picture().pixels == shown.pixels, "default scene without the last line end")

    # A message: exit 1, the message with its full stop and its second line; the picture as far
    # as the Start drew it, here the cleared surface.
    texts = list(DEFAULT)
    texts[0] = "1,5"
    result = run(renderer, path, lines(texts))
    printed = result.stdout.decode().splitlines()
    expect(result.returncode == 1, "refused A x: exit %d" % result.returncode)
    expect(printed[:1] == ["'1,5' is not a valid number."] and len(printed) == 2 and printed[1].startswith("In A x"),
           "refused A x printed %r" % printed)
    expect(picture().count(e2e.WHITE) == 500 * 500, "refused A x: the picture is not the cleared surface")

    # A message after the axes: the picture holds them and the teal triangle, no purple.
    texts = list(DEFAULT)
    texts[11] = "1e308"
    result = run(renderer, path, lines(texts))
    expect(result.returncode == 1, "S x far out: exit %d, %r" % (result.returncode, result.stdout))
    drawn = picture()
    expect(drawn.count(e2e.RED) > 0 and drawn.count(e2e.TEAL) > 0 and drawn.count(e2e.PURPLE) == 0,
           "S x far out: not the picture as far as drawn")

    # Refused: a missing or extra line, no path or two, a path that cannot be written.
    for name, stdin, arguments in (("12 lines", lines(DEFAULT[:12]), None), ("14 lines", lines(DEFAULT + ["1"]), None),
                                   ("no argument", lines(DEFAULT), ()),
                                   ("two arguments", lines(DEFAULT), (path, path)),
                                   ("unwritable path", lines(DEFAULT), (os.path.join(output_dir, "none", "x.png"),))):
        result = subprocess.run([renderer, *(arguments if arguments is not None else (path,))], input=stdin,
                                capture_output=True, timeout=30)
        expect(result.returncode == 2 and result.stderr, "%s: exit %d, %r" % (name, result.returncode, result.stderr))

    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    if not failures:
        print("PASS kelvane-render")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
