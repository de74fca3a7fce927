#!/usr/bin/env python3
"""End-to-end test of the picture's commands on a real X server, used as a user does.

After Start, Ctrl+C in the drawing window puts the picture on the X clipboard: read back with
xclip as image/png it is the drawing window's 500 x 500 pixels exactly, at 100 pixels per inch
(pHYs), with the numbers as text and as HTML tables (text/html) beside it. Shift+F10 opens the picture's menu and
"Copy numbers" leaves the text and the tables without the picture on the clipboard; the Menu
key opens it again: "Copy picture for print" puts the print form on it (each pixel a 6 x 6
block, 600 per inch), and "Copy picture" the image back. F2 opens the Numbers window, Escape
closes it; the closed control panel comes back with F3, where it stood.

    picture_e2e.py --program PATH --output-dir DIR

Standard library only; the helpers and the X server come from kelvane_e2e.py beside this
file; xclip reads the clipboard, ImageMagick's convert decodes its PNG.
"""

import struct
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # importing the helpers leaves nothing in the source tree
import kelvane_e2e as e2e  # noqa: E402
from kelvane_e2e import check, Failure  # noqa: E402

NUMBERS_CAPTION = "Numbers"
# B′'s x in the default scene, as the numbers write it: the text is the scene's, not a copy
# of the panel.
B_PRIME_X = "2.9999999999975184"
# 100 pixels per inch, in the PNG's pHYs; the print form's, each pixel a 6 x 6 block.
PICTURE_PIXELS_PER_METRE = 3937
PRINT_BLOCK = 6
MENU_ITEMS = ["Copy picture", "Copy numbers", "Copy picture for print", "Numbers", "Numbers in full digits", "Picture full-screen",
              "Show control panel"]


def clipboard(session, target):
    """The clipboard's contents as `target` (bytes), or None when it is not offered."""
    result = session.run("xclip", "-selection", "clipboard", "-t", target, "-o")
    return result.stdout if result.returncode == 0 else None


def wait_for_targets(session, wanted, unwanted=(), timeout=10):
    """Waits until the clipboard offers every target in `wanted` and none in `unwanted`."""
    deadline = time.monotonic() + timeout
    targets = []
    while time.monotonic() < deadline:
        offered = clipboard(session, "TARGETS")
        targets = offered.decode(errors="replace").split() if offered else []
        if all(t in targets for t in wanted) and not any(t in targets for t in unwanted):
            return targets
        time.sleep(0.2)
    raise Failure("the clipboard offers %s, not %s without %s" % (targets, list(wanted), list(unwanted)))


def png_resolution(png):
    """The pHYs chunk of a PNG: (across, down, unit), or None."""
    at = 8
    while at + 8 <= len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        if kind == b"pHYs":
            return struct.unpack(">IIB", png[at + 8:at + 17])
        at += 12 + length
    return None


def clipboard_picture(session, pixels_per_metre=PICTURE_PIXELS_PER_METRE):
    png = clipboard(session, "image/png")
    check(png, "the clipboard gave no image/png")
    check(png_resolution(png) == (pixels_per_metre, pixels_per_metre, 1),
          "the clipboard's PNG gives the resolution %r, not %d pixels per metre" % (png_resolution(png), pixels_per_metre))
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png, capture_output=True,
                         timeout=e2e.COMMAND_TIMEOUT)
    check(ppm.returncode == 0, "convert could not read the clipboard's PNG: %s" % ppm.stderr.decode().strip())
    return e2e.Picture.from_ppm(ppm.stdout)


def clipboard_text(session):
    text = clipboard(session, "UTF8_STRING")
    check(text, "the clipboard gave no text")
    return text.decode("utf-8")


def choose_from_menu(session, opening_key, item):
    """Opens the picture's menu with a key (it opens on its first item) and chooses an item
    with the arrow keys and Return."""
    session.xdotool("key", opening_key)
    time.sleep(0.5)
    for _ in range(MENU_ITEMS.index(item)):
        session.xdotool("key", "Down")
    session.xdotool("key", "Return")


def case_picture(session):
    panel, drawing = e2e.start_windows(session)
    session.click(panel, e2e.START_BUTTON)
    shown = session.wait_for_picture(drawing, e2e.PURPLE)
    e2e.check_picture(session, shown, e2e.DEFAULT_SCENE, "picture")

    # A click on a white place of the picture makes the drawing window active, the picture focused.
    session.xdotool("mousemove", "--window", str(drawing), "480", "20", "click", "1")
    time.sleep(0.3)

    session.xdotool("key", "ctrl+c")
    wait_for_targets(session, ["image/png", "UTF8_STRING", "text/html"])
    html = clipboard(session, "text/html")
    check(html and b"<table" in html, "the clipboard's HTML holds no table: %r" % (html or b"")[:200])
    copied = clipboard_picture(session)
    check((copied.width, copied.height) == (e2e.SIZE, e2e.SIZE), "the copied picture is %d x %d"
          % (copied.width, copied.height))
    if copied.pixels != shown.pixels:
        raise Failure("the copied picture differs from the drawing window: %s" % session.save(copied, "copied"))
    numbers = clipboard_text(session)
    check(B_PRIME_X in numbers, "the text beside the picture holds no %s: %r" % (B_PRIME_X, numbers[:200]))

    choose_from_menu(session, "shift+F10", "Copy numbers")
    wait_for_targets(session, ["UTF8_STRING", "text/html"], unwanted=["image/png"])
    check(clipboard(session, "text/html") == html, "Copy numbers copied other tables")
    check(clipboard_text(session) == numbers, "Copy numbers copied another text")

    choose_from_menu(session, "Menu", "Copy picture for print")
    wait_for_targets(session, ["image/png"])
    printed = clipboard_picture(session, PICTURE_PIXELS_PER_METRE * PRINT_BLOCK)
    size = e2e.SIZE * PRINT_BLOCK
    check((printed.width, printed.height) == (size, size), "the print form is %d x %d" % (printed.width, printed.height))
    row_bytes = 3 * e2e.SIZE
    blocks = b"".join(
        b"".join(bytes(shown.pixels[y * row_bytes + 3 * x:y * row_bytes + 3 * x + 3]) * PRINT_BLOCK
                 for x in range(e2e.SIZE)) * PRINT_BLOCK for y in range(e2e.SIZE))
    if bytes(printed.pixels) != blocks:
        raise Failure("the print form is not the picture in blocks: %s" % session.save(printed, "print"))

    choose_from_menu(session, "Menu", "Copy picture")
    wait_for_targets(session, ["image/png"])
    check(clipboard_picture(session).pixels == shown.pixels, "the picture copied from the menu differs")

    session.xdotool("key", "F2")
    numbers_window = session.wait_for_window(NUMBERS_CAPTION)
    session.xdotool("key", "Escape")
    session.wait_until_hidden(NUMBERS_CAPTION)
    check(numbers_window not in session.visible_windows(NUMBERS_CAPTION), "Escape left the Numbers window")

    panel_at = session.geometry(panel)
    session.send_close_request(panel)
    session.wait_until_hidden(e2e.PANEL_CAPTION)
    session.xdotool("mousemove", "--window", str(drawing), "480", "20", "click", "1")
    time.sleep(0.3)
    session.xdotool("key", "F3")
    # Qt makes the panel's X window anew after a close: it is found again by its caption.
    back = session.wait_for_window(e2e.PANEL_CAPTION)
    check(session.geometry(back) == panel_at, "the panel came back at %s, not %s" % (session.geometry(back), panel_at))
    check(session.kelvane.poll() is None, "kelvane ended")


def main():
    args = e2e.parse_arguments()

    def body():
        with e2e.Session(args.program, args.output_dir, "picture") as session:
            case_picture(session)

    return e2e.run_case("picture", body)


if __name__ == "__main__":
    sys.exit(main())
