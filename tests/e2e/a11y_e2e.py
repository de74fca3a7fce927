#!/usr/bin/env python3
"""End-to-end test of what a screen reader reads of the real kelvane program.

Run it inside its own D-Bus session, so that the accessibility bus (at-spi2-core's) and its
registry are this test's alone and end with it:

    dbus-run-session -- /usr/bin/python3 a11y_e2e.py --program PATH --output-dir DIR

Debian's python3 is needed for pyatspi (python3-pyatspi). The program runs under its own
Xvfb with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, as kelvane_e2e.py starts it, and as on a GNOME
desktop. The test walks the application's tree as a screen reader does: one application, its
windows frames; every field's role, name, description, whole text with one run of text
attributes, no labelled-by relation, and y2's state; then it presses Start through the
button's accessible action and reads the picture's description and its five parts with their
extents, added at their own indexes; then it types an invalid number through the field's
editable text and reads the message in the description.
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # importing the helpers leaves nothing in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kelvane_e2e as e2e  # noqa: E402
from kelvane_e2e import Failure, check  # noqa: E402

os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
os.environ.pop("NO_AT_BRIDGE", None)
# As on a GNOME desktop, where Qt's GTK platform theme starts GTK inside the program: the
# program must still be one application on the bus.
os.environ["XDG_CURRENT_DESKTOP"] = "GNOME"

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

CASE_DEADLINE = 100  # seconds

PRIME = "\u2032"

# name: description, in the panel's order. No field is labelled by the row label beside it:
# a screen reader would speak the label ("A=") in place of the name ("A x").
FIELDS = {
    "A x": "the x coordinate of vertex A",
    "A y": "the y coordinate of vertex A",
    "B x": "the x coordinate of vertex B",
    "B y": "the y coordinate of vertex B",
    "C x": "the x coordinate of vertex C",
    "C y": "the y coordinate of vertex C",
    "x1": "the left edge of the world window",
    "x2": "the right edge of the world window",
    "y1": "the bottom edge of the world window",
    "y2": "the top edge of the world window, computed from x1, x2 and y1",
    "\u03b1": "the rotation angle in degrees, counter-clockwise",
    "S x": "the x coordinate of the rotation centre S",
    "S y": "the y coordinate of the rotation centre S",
}
# The fields' texts at start-up, read whole through the text interface, with one run of
# text attributes over the whole text.
VALUES = {"A x": "1", "A y": "1", "B x": "5", "B y": "2", "C x": "4", "C y": "0", "x1": "-1", "x2": "6",
          "y1": "-1", "y2": "6", "\u03b1": "60", "S x": "1", "S y": "2"}

OUT_OF_DATE_A_X = "Out of date: the picture shows the last Start; changed since: A x. Press Start to draw them."
NOTHING_YET = "Nothing is drawn yet. Press Start to draw the scene."
# What the default window's rules leave out: each axis's tick 5, inside the window.
X_TICK_5 = ("The ticks run from -1 to 4: a tick k is drawn while (k + 1) \u00d7 step \u2264 x2, and "
            "6 \u00d7 1.0000000000000004 > 6, so tick 5 at x = 5 is not drawn.")
Y_TICK_5 = X_TICK_5.replace("x2", "y2").replace("at x = 5", "at y = 5")
# One sentence; the details are in the parts.
DEFAULT_DESCRIPTION = (
    "Drawn: triangle ABC turned 60 degrees about S (1, 2) to A\u2032 (1.86603, 1.5), B\u2032 (3, 5.4641), "
    "C\u2032 (4.23205, 3.59808).")
# name, description, the pixels it covers on the surface (left, top, width, height): the
# axes with their tick marks, the triangles' vertex pixels, the cross's arms.
DEFAULT_PARTS = [
    ("x axis", "The x axis, red, from x = -1 to 6 along y = 0: a tick every 1, labelled -1 to 4 "
               "in units of 10 to the power 0. " + X_TICK_5, (0, 426, 500, 7)),
    ("y axis", "The y axis, red, from y = -1 to 6 along x = 0: a tick every 1, labelled -1 to 4 "
               "in units of 10 to the power 0. " + Y_TICK_5 + " The first tick, -1 at y = -1.0000000000000004, "
               "lies before y1 = -1, off the surface: the ticks of a window that starts below 0 begin at the "
               "first multiple of the step at or after its start, and never above -1.", (68, 0, 7, 500)),
    ("triangle ABC", "The triangle ABC, teal: A (1, 1), B (5, 2), C (4, 0).", (143, 286, 287, 144)),
    ("centre S", "The centre S, a blue cross at (1, 2), about which ABC turns by 60 degrees.",
     (138, 281, 11, 11)),
    ("rotated triangle A\u2032B\u2032C\u2032",
     "The triangle ABC turned by 60 degrees about S, purple: A\u2032 (1.86603, 1.5), B\u2032 (3, 5.4641), "
     "C\u2032 (4.23205, 3.59808).", (205, 38, 170, 284)),
]
INVALID_PLACE = "In A x, the x of vertex A: write the number with a point, as 1.5."
INVALID_DESCRIPTION = "The last Start stopped while reading the triangle's vertices: '1,5' is not a valid number."


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


class Events:
    """The accessibility events a screen reader would hear, collected while the GLib main
    context is turned."""

    KINDS = ("object:property-change:accessible-description", "object:children-changed")

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self._heard, *self.KINDS)

    def _heard(self, event):
        try:
            self.seen.append((event.type, event.source.name if event.source else None, event.detail1))
        except Exception:  # a source gone already still counts
            self.seen.append((event.type, None, event.detail1))

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def clear(self):
        self.pump()
        self.seen = []

    def heard(self, prefix, source):
        return any(kind.startswith(prefix) and name == source for kind, name, _ in self.seen)

    def indexes(self, prefix, source):
        return [index for kind, name, index in self.seen if kind.startswith(prefix) and name == source]


def wait_for(description, condition, events, timeout=15):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        events.pump()
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise Failure("waited in vain for %s (events heard: %s)" % (description, events.seen[-12:]))


def find_application(session):
    def found():
        check(session.kelvane.poll() is None, "kelvane ended early: %s" % session.program_errors())
        desktop = pyatspi.Registry.getDesktop(0)
        apps = [app for app in children(desktop) if app.name == "kelvane"]
        for app in apps:
            frames = {child.name: child for child in children(app)}
            if {"Control panel", "Kelvane"} <= set(frames):
                check(len(apps) == 1, "kelvane is %d applications on the bus" % len(apps))
                return app, frames
        return None
    return found


def check_fields(panel):
    fields = [node for node in walk(panel) if node.getRoleName() == "text"]
    names = [field.name for field in fields]
    check(sorted(names) == sorted(FIELDS), "the panel's text fields are named %s" % names)
    for field in fields:
        check(field.description == FIELDS[field.name], "%r is described as %r" % (field.name, field.description))
        relation = labelled_by(field)
        check(relation == [], "%r is labelled by %s" % (field.name, relation))
        enabled = field.getState().contains(pyatspi.STATE_ENABLED)
        check(enabled == (field.name != "y2"), "%r is %s" % (field.name, "enabled" if enabled else "disabled"))
        text = field.queryText()
        value = VALUES[field.name]
        check(text.getText(0, -1) == value, "%r holds %r, not %r" % (field.name, text.getText(0, -1), value))
        _, start, end = text.getAttributeRun(0, False)
        check((start, end) == (0, len(value)), "%r has a run of text attributes from %d to %d, not the whole %r"
              % (field.name, start, end, value))
    return {field.name: field for field in fields}


def find_picture(drawing):
    images = [node for node in walk(drawing) if node.getRoleName() == "image"]
    check(len(images) == 1 and images[0].name == "Drawing",
          "the drawing window holds the images %s" % [i.name for i in images])
    return images[0]


def press(button, events):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, "the %r button offers the actions %s" % (button.name, names))
    action.doAction(names.index("Press"))
    events.pump()


def check_default_picture(picture, events):
    left, top, width, height = extents(picture)
    check((width, height) == (e2e.SIZE, e2e.SIZE), "the picture is %d x %d" % (width, height))
    check(picture.description == DEFAULT_DESCRIPTION, "the picture is described as %r" % picture.description)
    parts = children(picture)
    check(len(parts) == len(DEFAULT_PARTS), "the picture has %d parts: %s" % (len(parts), [p.name for p in parts]))
    for part, (name, description, (x, y, w, h)) in zip(parts, DEFAULT_PARTS):
        check(part.name == name, "a part is named %r, not %r" % (part.name, name))
        check(part.description == description, "%r is described as %r" % (name, part.description))
        check(extents(part) == (left + x, top + y, w, h),
              "%r covers %s on the screen, not %s" % (name, extents(part), (left + x, top + y, w, h)))
    wait_for("the events of the new description and parts",
             lambda: events.heard("object:property-change:accessible-description", "Drawing")
             and len(events.indexes("object:children-changed:add", "Drawing")) == len(DEFAULT_PARTS), events)
    added = events.indexes("object:children-changed:add", "Drawing")
    check(added == list(range(len(DEFAULT_PARTS))), "the parts were added at the indexes %s" % added)


def case_accessibility(session, events):
    app, frames = wait_for("the application on the accessibility bus", find_application(session), events,
                           timeout=30)
    panel, drawing = frames["Control panel"], frames["Kelvane"]
    for name, window in frames.items():
        check(window.getRoleName() == "frame", "the window %r is a %s, not a frame" % (name, window.getRoleName()))
    fields = check_fields(panel)
    picture = find_picture(drawing)
    check(picture.description == NOTHING_YET, "before Start the picture is described as %r" % picture.description)
    check(picture.childCount == 0, "before Start the picture has %d parts" % picture.childCount)

    start = [node for node in walk(panel) if node.getRoleName() == "push button" and node.name == "Start"]
    check(len(start) == 1, "no single Start button")
    events.clear()
    press(start[0], events)
    wait_for("the description of the default scene", lambda: picture.description != NOTHING_YET, events)
    check_default_picture(picture, events)

    events.clear()
    fields["A x"].queryEditableText().setTextContents("1,5")
    wait_for("the new text of A x", lambda: fields["A x"].queryText().getText(0, -1) == "1,5", events)
    # Before the Start, the description says that the picture shows the last Start.
    wait_for("the note that the picture is out of date", lambda: picture.description == OUT_OF_DATE_A_X + "\n"
             + DEFAULT_DESCRIPTION, events)
    press(start[0], events)
    wait_for("the message in the description",
             lambda: not picture.description.startswith(OUT_OF_DATE_A_X), events)
    check(picture.description == INVALID_DESCRIPTION, "after the message the picture is described as %r"
          % picture.description)
    # Qt's bridge sends no children-changed "remove" for the parts that go: the picture's
    # description changing is what a screen reader hears, and the parts are gone when asked.
    wait_for("the removal of the parts", lambda: picture.childCount == 0, events)
    # The message box: an alert with the message, closed with its OK button.
    alert = wait_for("the message box", lambda: next(
        (window for window in children(app) if window.getRoleName() == "alert"), None), events)
    texts = [node.name for node in walk(alert) if node.getRoleName() == "label"]
    check("'1,5' is not a valid number." in texts and INVALID_PLACE in texts, "the message box says %s" % texts)
    ok = [node for node in walk(alert) if node.getRoleName() == "push button" and node.name == "OK"]
    check(len(ok) == 1, "the message box has no single OK button")
    press(ok[0], events)
    check(session.kelvane.poll() is None, "kelvane ended after the message")


def main():
    args = e2e.parse_arguments()

    def body():
        events = Events()
        with e2e.Session(args.program, args.output_dir, "accessibility") as session:
            case_accessibility(session, events)

    return e2e.run_case("accessibility", body, CASE_DEADLINE)


if __name__ == "__main__":
    sys.exit(main())
