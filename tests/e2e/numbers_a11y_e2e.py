#!/usr/bin/env python3
"""End-to-end test of the Numbers window as a screen reader reads it.

Run it inside its own D-Bus session, as a11y_e2e.py beside it (whose helpers it uses):

    dbus-run-session -- /usr/bin/python3 numbers_a11y_e2e.py --program PATH --output-dir DIR

After Start, F2 opens the Numbers window: on the accessibility bus a window of the
application named "Numbers" holding one read-only text, focused, whose text is the numbers.
The Down arrow key moves its caret to the start of the next line, and the bus tells of the
move, so that a screen reader reads the text line by line, as Orca does. Left at its end and
closed, the window opens after a Start with a shorter text at that text's top, without a
warning from Qt.
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # importing the helpers leaves nothing in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_e2e as a11y  # noqa: E402  (sets the accessibility environment before pyatspi)
import kelvane_e2e as e2e  # noqa: E402
from kelvane_e2e import check  # noqa: E402

import pyatspi  # noqa: E402

B_PRIME_X = "B\u2032:  x \u2248 3,"  # in the default scene's numbers, rounded for reading


def numbers_text(app):
    for window in a11y.children(app):
        if window.name == "Numbers":
            texts = [node for node in a11y.walk(window) if node.getRoleName() == "text"]
            return texts[0] if len(texts) == 1 else None
    return None


def line_at_caret(text):
    interface = text.queryText()
    line, start, _ = interface.getTextAtOffset(interface.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    return line.rstrip("\n"), start


def case_numbers(session, events):
    app, frames = a11y.wait_for("the application on the accessibility bus", a11y.find_application(session), events,
                                timeout=30)
    start = [node for node in a11y.walk(frames["Control panel"])
             if node.getRoleName() == "push button" and node.name == "Start"]
    check(len(start) == 1, "no single Start button")
    picture = a11y.find_picture(frames["Kelvane"])
    a11y.press(start[0], events)
    a11y.wait_for("the picture of the default scene", lambda: picture.description != a11y.NOTHING_YET, events)

    # A click on an empty place of the panel makes it the active window; F2 there opens the
    # Numbers window.
    panel = session.wait_for_window(e2e.PANEL_CAPTION)
    session.xdotool("mousemove", "--window", str(panel), "270", "195", "click", "1")
    time.sleep(0.3)
    session.xdotool("key", "F2")
    text = a11y.wait_for("the Numbers window's text", lambda: numbers_text(app), events)
    state = text.getState()
    check(not state.contains(pyatspi.STATE_EDITABLE), "the numbers are editable")
    a11y.wait_for("the focus in the numbers", lambda: text.getState().contains(pyatspi.STATE_FOCUSED), events)
    content = text.queryText().getText(0, -1)
    check(B_PRIME_X in content, "the Numbers window reads %r" % content[:200])
    lines = content.split("\n")

    first, offset = line_at_caret(text)
    check((first, offset) == (lines[0], 0), "the caret is at %d on %r, not at the start" % (offset, first))
    for number in (1, 2):
        events.clear()
        session.xdotool("key", "Down")
        a11y.wait_for("the caret on line %d" % (number + 1), lambda: line_at_caret(text)[0] == lines[number], events)
        a11y.wait_for("the caret's move told on the bus",
                      lambda: any(kind.startswith("object:text-caret-moved") for kind, *_ in events.seen), events)
    # Left at its last line and closed, the window opens after a Start with a shorter text at
    # the new text's top, and Qt warns of no caret beyond the text.
    session.xdotool("key", "ctrl+End")
    a11y.wait_for("the caret at the end", lambda: line_at_caret(text)[1] > len(content) // 2, events)
    close_numbers(session, app, events)
    session.type_into(panel, "EditA1", "1,5")
    session.click(panel, e2e.START_BUTTON)
    a11y.wait_for("the numbers of the stopped Start",
                  lambda: picture.description != a11y.NOTHING_YET and "1,5" in picture.description, events)
    a11y.wait_for("the message box", lambda: len(session.visible_windows(e2e.DRAW_CAPTION)) == 2, events)
    time.sleep(0.3)
    session.xdotool("key", "Return")  # closes the message box
    a11y.wait_for("the message box closed", lambda: len(session.visible_windows(e2e.DRAW_CAPTION)) == 1, events)
    session.xdotool("mousemove", "--window", str(panel), "270", "195", "click", "1")
    time.sleep(0.3)
    session.xdotool("key", "F2")
    session.wait_for_window("Numbers")
    text = a11y.wait_for("the Numbers window's text again", lambda: numbers_text(app), events)
    a11y.wait_for("the shorter text", lambda: "1,5" in text.queryText().getText(0, -1), events)
    shorter = text.queryText().getText(0, -1)
    check(len(shorter) < len(content), "the stopped Start's text is not shorter")
    first, offset = line_at_caret(text)
    check((first, offset) == (shorter.split("\n")[0], 0),
          "after a new Start the caret is at %d on %r, not at the top" % (offset, first))
    close_numbers(session, app, events)
    check(session.kelvane.poll() is None, "kelvane ended")
    warnings = [line for line in session.program_errors().splitlines() if "QTextCursor" in line]
    check(not warnings, "Qt warned: %s" % warnings[:3])


def close_numbers(session, app, events):
    session.xdotool("key", "Escape")
    a11y.wait_for("the Numbers window closed",
                  lambda: not any(w.name == "Numbers" and w.getState().contains(pyatspi.STATE_SHOWING)
                                  for w in a11y.children(app)), events)


def main():
    args = e2e.parse_arguments()

    def body():
        a11y.Events.KINDS = a11y.Events.KINDS + ("object:text-caret-moved",)
        events = a11y.Events()
        with e2e.Session(args.program, args.output_dir, "numbers_accessibility") as session:
            case_numbers(session, events)

    return e2e.run_case("numbers_accessibility", body, a11y.CASE_DEADLINE)


if __name__ == "__main__":
    sys.exit(main())
