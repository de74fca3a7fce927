#!/usr/bin/env python3
"""End-to-end test of what a real screen reader speaks of kelvane: Debian's Orca.

The run has its own Xvfb, its own D-Bus session (a dbus-daemon started here, in a private
home, so that the settings store, the accessibility bus and Orca's preferences are this
test's alone), openbox as window manager, and the screen reader switched on as a desktop
does: the GSettings key org.gnome.desktop.a11y.applications screen-reader-enabled, which the
accessibility bus reports to every application, Qt's bridge included. Orca runs with its
debug log and without a speech server: speech stays on, but the command that would start
speech-dispatcher for it (SPEECHD_CMD) fails at once, so Orca neither waits on a server nor
starts one, and writes every utterance to the log all the same, as "SPEECH OUTPUT: '...'".
Orca writes that log through a block-buffered file; a small launcher runs it with the file
line-buffered, so that each utterance can be read as it is spoken, and Orca is ended with
SIGTERM.

The program is driven from the keyboard alone (xdotool), as a blind student drives it, and
the case is a table of steps: the keys, then the utterances Orca must speak after them, each
a regular expression matched in order against the whole utterance, within the step's
deadline. Orca's echo of the keys is left out; any other utterance the keys bring fails the
step, so a value spoken twice or a label in place of a name is caught.

    orca_e2e.py --program PATH --output-dir DIR

Standard library only; the helpers come from kelvane_e2e.py and wm_e2e.py beside this file.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # importing the helpers leaves nothing in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kelvane_e2e as e2e  # noqa: E402
import wm_e2e  # noqa: E402
from kelvane_e2e import Failure, check  # noqa: E402

CASE_DEADLINE = 130  # seconds for the whole case; CTest's own timeout is larger
START_UP = 30  # seconds for Orca, then the program, to come up

ORCA = "/usr/bin/orca"

# Runs Orca's own script with its debug file line-buffered: argv[1] is the file's path, the
# rest Orca's arguments.
LINE_BUFFERED_ORCA = r"""
import builtins, runpy, sys
log, real_open = sys.argv[1], builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return real_open(file, mode, buffering=1, encoding="utf-8", errors="replace")
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
orca = sys.argv[2]
sys.argv = [orca] + sys.argv[3:]
runpy.run_path(orca, run_name="__main__")
"""

# An utterance: "SPEECH OUTPUT: 'text'" then the voice; a key's or a typed character's echo
# has a blank before the voice.
UTTERANCE = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*)'(?: voice=\w+)?( ?)\{.*\}$")

PRIME = "\u2032"
ALPHA = "\u03b1"


class Step:
    """Keys pressed with xdotool (a word such as "Tab" or "shift+Tab"; "type:TEXT" types
    TEXT), then the utterances expected, in order, within `deadline` seconds of the keys.
    A step that passes over controls on its way checks only what is said from the first
    expected utterance on."""

    def __init__(self, keys, *expected, deadline=10, note="", passing=False, unordered=False):
        self.keys = keys
        self.expected = expected
        self.deadline = deadline
        self.note = note or " ".join(keys)
        self.passing = passing  # True: what is said of the controls passed on the way is not checked
        # True: the utterances may come in any order, as when a window's activation, which the
        # window system reports in its own time, races the focus inside it.
        self.unordered = unordered


def field(name, value, description):
    """What Orca speaks as Tab reaches a field: its name, its whole value selected, once,
    and its description."""
    return (re.escape(name) + r" text\.", re.escape(value) + r" selected\.", re.escape(description) + r"\.")


# A field drops its selection as the focus leaves it, and Orca says so.
LEFT = r"Text unselected\."


def button(name, description):
    return (re.escape(name) + r" push button\.", re.escape(description) + r"\.")


START = button("Start", "draws the scene in the drawing window")
DRAWN = (r"notification Drawn\. A{0} \(1\.86603, 1\.5\), B{0} \(3, 5\.4641\), C{0} \(4\.23205, 3\.59808\)\."
         .format(PRIME),)

# The result when C (4, 7) lies above the window: what of each triangle is not drawn and why,
# then the rotated vertices.
IN_PART = (r"notification Drawn in part\. Side BC not drawn: C \(4, 7\) lies outside the window, y from -1 to 6\. "
           r"Side CA not drawn: C \(4, 7\) lies outside the window, y from -1 to 6\. "
           r"Side B{0}C{0} not drawn: C{0} \(-1\.83013, 7\.09808\) lies outside the window, x from -1 to 6 and y "
           r"from -1 to 6\. Side C{0}A{0} not drawn: C{0} \(-1\.83013, 7\.09808\) lies outside the window, x from -1 "
           r"to 6 and y from -1 to 6\. A{0} \(1\.86603, 1\.5\), B{0} \(3, 5\.4641\), C{0} \(-1\.83013, 7\.09808\)\."
           .format(PRIME))

# The picture as it takes the focus: its name, then its description, the scene in words.
PICTURE = (r"Drawing image\.",
           r"World window: x from -1 to 6, y from -1 to 6\. .*Rotated triangle A{0}B{0}C{0}: A{0} \(1\.86603, 1\.5\), "
           r"B{0} \(3, 5\.4641\), C{0} \(4\.23205, 3\.59808\)\..*".format(PRIME))

# The steps from start-up, the panel active with the focus on Start.
STEPS = [
    Step([], r"Control panel frame\.", *START, deadline=START_UP, note="start-up"),
    # Every field on Tab, in the panel's Tab order, with its name and whole value.
    Step(["Tab"], *field("A x", "1", "the x coordinate of vertex A")),
    Step(["Tab"], LEFT, *field("A y", "1", "the y coordinate of vertex A")),
    Step(["Tab"], LEFT, *field("B x", "5", "the x coordinate of vertex B")),
    Step(["Tab"], LEFT, *field("B y", "2", "the y coordinate of vertex B")),
    Step(["Tab"], LEFT, *field("C y", "0", "the y coordinate of vertex C")),
    Step(["Tab"], LEFT, *button("Exit", "ends the program")),
    Step(["Tab"], *field("C x", "4", "the x coordinate of vertex C")),
    Step(["Tab"], LEFT, *field("x1", "-1", "the left edge of the world window")),
    Step(["Tab"], LEFT, *field("x2", "6", "the right edge of the world window")),
    Step(["Tab"], LEFT, *field("y1", "-1", "the bottom edge of the world window")),
    Step(["Tab"], LEFT, *field(ALPHA, "60", "the rotation angle in degrees, counter-clockwise")),
    Step(["Tab"], LEFT, *field("S x", "1", "the x coordinate of the rotation centre S")),
    Step(["Tab"], LEFT, *field("S y", "2", "the y coordinate of the rotation centre S")),
    Step(["Tab"], LEFT, *START),
    # Start with the space bar: the result, without another key.
    Step(["space"], *DRAWN, deadline=2),
    # Read the title bar (Orca's key and the keypad's Enter): the panel is a frame.
    Step(["Insert+KP_Enter"], r"Control panel", note="read title bar"),
    # F2 from a field: the Numbers window, its text focused and read line by line with the
    # arrow keys; Escape goes back to the field.
    Step(["shift+Tab"], *field("S y", "2", "the y coordinate of the rotation centre S")),
    Step(["F2"], r"Numbers frame\.", r"Numbers of the last Start read only text\.", r"The numbers of the last Start\."),
    Step(["Down"], r"blank"),
    Step(["Down"], r"World window: x1 = -1, x2 = 6, y1 = -1, y2 = 6"),
    Step(["Escape"], r"Control panel frame\.", *field("S y", "2", "the y coordinate of the rotation centre S")),
    Step(["Tab"], LEFT, *START),
    # The drawing window: the picture has the focus, with its name and description; its title bar.
    Step(["alt+Tab"], r"Kelvane frame\.", *PICTURE),
    Step(["Insert+KP_Enter"], r"Kelvane", note="read title bar"),
    # The picture's menu from the keyboard opens on its first item; the arrow keys speak the
    # others; Escape gives the focus back to the picture.
    Step(["shift+F10"], r"Copy picture\.", r"Kelvane frame\.", unordered=True),
    Step(["Down"], r"Copy numbers\."),
    Step(["Down"], r"Numbers\."),
    Step(["Down"], r"Numbers in full digits"),
    Step(["Down"], r"Picture full-screen\."),
    Step(["Down"], r"Show control panel\."),
    Step(["Escape"], r"Kelvane", *PICTURE),
    # The panel closed with Alt+F4 comes back from the picture's menu (the Menu key, then Up
    # onto its last item), with the focus where it was.
    Step(["alt+Tab"], r"Control panel frame\.", *START),
    Step(["alt+F4"], r"Kelvane frame\.", *PICTURE, note="the panel closed"),
    Step(["Menu"], r"Copy picture\.", r"Kelvane frame\.", unordered=True),
    Step(["Up"], r"Show control panel\."),
    Step(["Return"], r"Control panel frame\.", *START, note="the panel back"),
    # A field that is not a number: the message, said as Start stops, then in the box.
    Step(["Tab"] * 5, *field("C y", "0", "the y coordinate of vertex C"), note="on to C y", passing=True),
    Step(["type:1,5"], r"Selection deleted\.", note="typing over the selected 0"),
    Step(["shift+Tab"] * 5, *START, note="back to Start", passing=True),
    Step(["space"], r"notification Stopped: '1,5' is not a valid number\.", r"alert Kelvane\.",
         r"'1,5' is not a valid number\. In C y, the y of vertex C: write the number with a point, as 1\.5\.",
         r"OK push button\."),
    # Return closes the box; the focus is on the field at fault, its text as typed.
    Step(["Return"], r"Control panel frame\.", r"C y text\.", r"1,5\.", r"the y coordinate of vertex C\.",
         note="the box closed"),
    # C above the window: the result says which sides are not drawn, and why.
    Step(["ctrl+a", "type:7"], r"entire document selected", r"Selection deleted\.", note="C y = 7"),
    Step(["shift+Tab"] * 5, *START, note="back to Start", passing=True),
    Step(["space"], IN_PART, deadline=2),
]


class OrcaSession(wm_e2e.DesktopSession):
    """An Xvfb with its own D-Bus session, openbox, Orca, then the program."""

    def __init__(self, program, output_dir):
        super().__init__(program, output_dir, "orca", window_manager="openbox")
        self.home = None
        self.bus = None
        self.orca = None
        self.orca_log = None
        self.log_path = None
        self.read_at = 0
        self.partial = ""

    def __enter__(self):
        try:
            self.home = tempfile.mkdtemp(prefix="kelvane-orca-")
            self.server, display = e2e.start_x_server()
            self.env = {name: value for name, value in os.environ.items()
                        if name not in ("XAUTHORITY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                        "DBUS_SESSION_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                                        "QT_ACCESSIBILITY", "NO_AT_BRIDGE", "GTK_MODULES")}
            runtime = os.path.join(self.home, "runtime")
            os.mkdir(runtime, 0o700)
            self.env.update(DISPLAY=display, HOME=self.home, XDG_RUNTIME_DIR=runtime,
                            XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                            XDG_DATA_HOME=os.path.join(self.home, "data"),
                            XDG_CACHE_HOME=os.path.join(self.home, "cache"))
            os.makedirs(self.output_dir, exist_ok=True)
            self.helper_log = open(os.path.join(self.output_dir, "e2e_orca_helper.txt"), "w+b")
            self.start_bus()
            result = self.run("gsettings", "set", "org.gnome.desktop.a11y.applications", "screen-reader-enabled",
                              "true")
            check(result.returncode == 0, "gsettings failed: %s" % result.stderr.decode().strip())
            self.start_window_manager()
            self.start_orca()
            self.kelvane, self.errors = e2e.start_program(
                self.program, self.env, os.path.join(self.output_dir, "e2e_orca_stderr.txt"))
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        e2e.end_process(self.kelvane)
        wm_e2e.end_group(self.orca)  # SIGTERM: Orca says goodbye and closes its log
        wm_e2e.end_group(self.helper)
        wm_e2e.end_group(self.bus)
        e2e.end_process(self.server)
        for log in (self.errors, self.helper_log, self.orca_log):
            if log:
                log.close()
        if self.log_path and os.path.exists(self.log_path):
            shutil.copy(self.log_path, os.path.join(self.output_dir, "e2e_orca_debug.txt"))
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
        return False

    def start_bus(self):
        """A session bus of the test's own; its services (the settings store, the accessibility
        bus) start on demand with the test's environment."""
        read_end, write_end = os.pipe()
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=%d" % write_end],
            env=self.env, pass_fds=(write_end,), stdout=self.helper_log, stderr=subprocess.STDOUT,
            start_new_session=True, preexec_fn=e2e._die_with_parent)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            address = pipe.readline().decode().strip()
        check(address, "dbus-daemon gave no address: %s" % self.helper_output())
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_orca(self):
        with open(ORCA, encoding="utf-8") as script:
            interpreter = script.readline()[2:].strip()  # Orca's own python, from its #! line
        self.log_path = os.path.join(self.home, "orca-debug.txt")
        self.orca_log = open(os.path.join(self.output_dir, "e2e_orca_output.txt"), "w+b")
        self.orca = subprocess.Popen(
            [interpreter, "-c", LINE_BUFFERED_ORCA, self.log_path, ORCA, "--disable", "braille",
             "--debug-file", self.log_path, "--user-prefs", os.path.join(self.home, "orca")],
            env=dict(self.env, SPEECHD_CMD=shutil.which("false")), stdout=self.orca_log, stderr=subprocess.STDOUT, start_new_session=True,
            preexec_fn=e2e._die_with_parent)
        until = time.monotonic() + START_UP
        while not self.new_utterances(ready="ORCA: Startup complete"):
            check(time.monotonic() < until, "Orca did not start within %d s: %s" % (START_UP, self.orca_output()))
            time.sleep(0.1)

    # Orca's log ---------------------------------------------------------------------------

    def new_utterances(self, ready=None):
        """The utterances written to Orca's log since the last call, without the echoes; with
        `ready`, whether a line holding it was written."""
        check(self.orca.poll() is None, "Orca ended (%s): %s" % (self.orca.returncode, self.orca_output()))
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, "rb") as log:
            log.seek(self.read_at)
            chunk = log.read()
        self.read_at += len(chunk)
        text = self.partial + chunk.decode("utf-8", errors="replace")
        lines = text.split("\n")
        self.partial = lines.pop()
        if ready is not None:
            return any(ready in line for line in lines)
        spoken = []
        for line in lines:
            match = UTTERANCE.match(line)
            if match and not match.group(2):
                spoken.append(match.group(1))
        return spoken

    def orca_output(self):
        self.orca_log.flush()
        self.orca_log.seek(0)
        return self.orca_log.read().decode(errors="replace").strip()[-2000:]

    def wait_for_utterances(self, what, expected, until, passing=False, unordered=False):
        """Waits until the utterances since the last wait are `expected`, in order (or, when
        `unordered`, in any order), by the monotonic time `until`; anything else spoken fails,
        or, when `passing`, anything else from the first of them on."""
        heard = []
        while True:
            heard += self.new_utterances()
            if passing:
                first = next((i for i, spoken in enumerate(heard) if re.fullmatch(expected[0], spoken)), None)
                heard = heard[first:] if first is not None else []
            patterns = list(expected)
            if unordered:  # each utterance against the first pattern it matches, else in order
                patterns = []
                left = list(expected)
                for spoken in heard:
                    pattern = next((p for p in left if re.fullmatch(p, spoken)), left[0] if left else "")
                    if left:
                        left.remove(pattern)
                    patterns.append(pattern)
            for spoken, pattern in zip(heard, patterns):
                check(re.fullmatch(pattern, spoken), "%s: Orca said %r where %r was expected; it said %s"
                      % (what, spoken, pattern, heard))
            check(len(heard) <= len(expected), "%s: Orca said more than %s: %s" % (what, list(expected), heard))
            if len(heard) == len(expected):
                return heard
            check(time.monotonic() < until, "%s: Orca said %s in time, not %s" % (what, heard, list(expected)))
            time.sleep(0.05)

    def press(self, keys):
        for key in keys:
            if key.startswith("type:"):
                self.xdotool("type", "--delay", "60", "--", key[len("type:"):])
            else:
                self.xdotool("key", "--delay", "60", key)
            time.sleep(0.2)


def case_orca(session):
    transcript = []
    for number, step in enumerate(STEPS):
        started = time.monotonic()  # the deadline runs from the first key
        if step.keys:
            session.press(step.keys)
        heard = session.wait_for_utterances("step %d (%s)" % (number, step.note), step.expected,
                                            started + step.deadline, step.passing, step.unordered)
        transcript.append("%s -> %s (%.2f s)" % (step.note, heard, time.monotonic() - started))
    time.sleep(0.5)
    late = session.new_utterances()
    check(not late, "after the last step Orca said %s" % late)
    with open(os.path.join(session.output_dir, "e2e_orca_transcript.txt"), "w", encoding="utf-8") as out:
        out.write("\n".join(transcript) + "\n")
    check(session.kelvane.poll() is None, "kelvane ended during the steps: %s" % session.program_errors())


def main():
    args = e2e.parse_arguments()

    def body():
        with OrcaSession(args.program, args.output_dir) as session:
            case_orca(session)

    return e2e.run_case("orca", body, CASE_DEADLINE)


if __name__ == "__main__":
    sys.exit(main())
