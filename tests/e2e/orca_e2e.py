#!/usr/bin/env python3
"""End-to-end test of what a real screen reader speaks of kelvane: Debian's Orca.

The run has its own Xvfb, its own D-Bus session (a dbus-daemon started here, in a private
home, so that the settings store, the accessibility bus and Orca's preferences are this
test's alone), openbox as window manager, and the screen reader switched on as a desktop
does: the GSettings key org.gnome.desktop.a11y.applications screen-reader-enabled, which the
accessibility bus reports to every application, Qt's bridge included. Orca runs with its
debug log and without a speech server: speech stays on, but the command that would start
speech-dispatcher for it (SPEECHD_CMD) fails at once, so Orca neither waits on a server nor
starts one, and writes every utterance to the log all the same, as "SPEECH OUTPUT: '...'";
braille is on without a display, and each braille line is logged as "BRAILLE LINE: '...'".
The test's Orca runs in a PID namespace of its own, and beside another Orca that the test
starts first on a display of its own, as a user's screen reader would run: the test passes
only if its Orca starts beside that one and leaves it running. Orca writes that log through a block-buffered file; a small launcher runs it with the file
line-buffered, so that each utterance can be read as it is spoken, and Orca is ended with
SIGTERM.

The program is driven from the keyboard alone (xdotool), as a blind student drives it, and
the case is a table of steps: the keys, then the utterances Orca must speak after them, each
a regular expression matched in order against the whole utterance, within the step's
deadline. Orca's echo of the keys is left out; any other utterance the keys bring fails the
step, so a value spoken twice or a label in place of a name is caught. The Numbers window is
read with the arrow keys and with Orca's flat review, whose lines the log counts ("FLAT
REVIEW: Zones clustered into N lines"), so that a window read as one line is caught too.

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
# rest Orca's arguments. Orca runs as on a machine without BrlAPI: it still makes each braille
# line and logs it ("BRAILLE LINE:"), but never opens a braille display, not even a real one
# that the user's own screen reader drives.
LINE_BUFFERED_ORCA = r"""
import builtins, runpy, sys
sys.modules["brlapi"] = None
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

# An utterance: "SPEECH OUTPUT: 'text'" then the voice, or a list of voices where Orca speaks a
# line of flat review; a key's or a typed character's echo has a blank before the voice.
UTTERANCE = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*)'(?: voice=\w+)?( ?)(?:\{.*\}|\[\{.*\}\])$")
# A line as Orca writes it to the braille display (32 cells wide without one; the log has the
# whole line).
BRAILLE_LINE = re.compile(r"^\S+ - BRAILLE LINE:  '(.*)'$")
# Orca's flat review, as it builds its lines: the zones (a text's lines, the other objects'
# names) on screen, grouped into lines by where they stand.
REVIEW_LINES = re.compile(r"^\S+ - FLAT REVIEW: Zones clustered into (\d+) lines$")

PRIME = "\u2032"
ALPHA = "\u03b1"


class Step:
    """Keys pressed with xdotool (a word such as "Tab" or "shift+Tab"; "type:TEXT" types
    TEXT), then the utterances expected, in order, within `deadline` seconds of the keys.
    A step that passes over controls on its way checks only what is said from the first
    expected utterance on."""

    def __init__(self, keys, *expected, deadline=10, note="", passing=False, unordered=False, braille=None,
                 review_lines=None):
        self.keys = keys
        self.expected = expected
        self.braille = braille  # a regular expression that one braille line after the keys must match
        # The fewest lines that Orca's flat review, built anew by the keys, must find in the window.
        self.review_lines = review_lines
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


# The blocks of the panel, each a group named by its heading.
TRIANGLE, SCALE, ROTATION = r"Triangle panel\.", r"Scale panel\.", r"Rotation panel\."

# A field drops its selection as the focus leaves it, and Orca says so.
LEFT = r"Text unselected\."


def button(name, description):
    return (re.escape(name) + r" push button\.", re.escape(description) + r"\.")


START = button("Start", "draws the scene in the drawing window")
# The lesson: A(2, 1), B(6, 1), C(4, 4) turned by 90 degrees about S(4, 2), in a window from
# -1 to 8 (x2 typed, y2 following). The rotated vertices are 5, 0, 4 and 2 up to rounding
# noise, which the reading rule writes as the numbers they are.
def notification(text):
    return (r"notification\.", text)


DRAWN = notification(r"Drawn\. A{0} \(5, 0\), B{0} \(5, 4\), C{0} \(2, 2\)\.".format(PRIME))
# Then x2 = 5: B, A′ and B′ lie on the window's right edge, x = 5, whose pixel column 500 is
# off the surface.
IN_PART = notification(r"Drawn in part: B, A{0} and B{0} are off the surface\. F2 for details\.".format(PRIME))

# The picture as it takes the focus: its name, then its description in one sentence.
PICTURE = (r"Drawing image\.",
           r"Drawn: triangle ABC turned 90 degrees about S \(4, 2\) to A{0} \(5, 0\), B{0} \(5, 4\), "
           r"C{0} \(2, 2\)\.".format(PRIME))

# The Numbers window's rows of the lesson, as a line is read alone: each entry with its label.
def point_row(name, x, y, column, row):
    return r"\s*{}:\s+x = {},\s+y = {};\s+pixel column {}, row {}".format(name, x, y, column, row)


A_ROW, B_ROW, C_ROW = point_row("A", 2, 1, 167, 389), point_row("B", 6, 1, 389, 389), point_row("C", 4, 4, 278, 222)
# M of the quarter turn about S (4, 2), its rounding noise read as 0.
M_ROWS = [r"\s*row 1:\s+cos {0}\s+0,\s+sin {0}\s+1,\s+0".format(ALPHA),
          r"\s*row 2:\s+\u2212sin {0}\s+-1,\s+cos {0}\s+0,\s+0".format(ALPHA),
          r"\s*row 3:\s+shift x\s+6,\s+shift y\s+-2,\s+1"]

# Typing over a field's selected text: Orca says one or the other, by the order in which the
# deletion and the selection's end reach it.
TYPED = r"(?:Selection deleted|Text unselected)\."

# The steps from start-up, the panel active with the focus on Start.
STEPS = [
    Step([], r"Control panel frame\.", *START, deadline=START_UP, note="start-up"),
    # Every field on Tab, in the panel's Tab order, with its name and whole value; entering a
    # block of the panel says its heading once. The lesson's values typed over the selection.
    Step(["Tab"], TRIANGLE, *field("A x", "1", "the x coordinate of vertex A")),
    Step(["type:2"], TYPED),
    Step(["Tab"], *field("A y", "1", "the y coordinate of vertex A")),
    Step(["Tab"], LEFT, *field("B x", "5", "the x coordinate of vertex B")),
    Step(["type:6"], TYPED),
    Step(["Tab"], *field("B y", "2", "the y coordinate of vertex B")),
    Step(["type:1"], TYPED),
    Step(["Tab"], *field("C y", "0", "the y coordinate of vertex C")),
    Step(["type:4"], TYPED),
    Step(["Tab"], *button("Exit", "ends the program")),
    Step(["Tab"], TRIANGLE, *field("C x", "4", "the x coordinate of vertex C")),
    Step(["Tab"], LEFT, SCALE, *field("x1", "-1", "the left edge of the world window")),
    Step(["Tab"], LEFT, *field("x2", "6", "the right edge of the world window")),
    Step(["type:8"], TYPED),
    # Leaving x2 changes y2, and the change is said after the field the focus went to. (A
    # field typed into has no selection left to drop.)
    Step(["Tab"], *field("y1", "-1", "the bottom edge of the world window"), *notification(r"y2 is now 8\.00\."),
         note="y2 follows x2"),
    Step(["Tab"], LEFT, ROTATION, *field(ALPHA, "60", "the rotation angle in degrees, counter-clockwise")),
    Step(["type:90"], TYPED),
    Step(["Tab"], *field("S x", "1", "the x coordinate of the rotation centre S")),
    Step(["type:4"], TYPED),
    Step(["Tab"], *field("S y", "2", "the y coordinate of the rotation centre S")),
    Step(["Tab"], LEFT, *START),
    # Start with the space bar: the result, short, without another key, on the braille line too.
    Step(["space"], *DRAWN, deadline=2, braille=r"Drawn\. A{0} \(5, 0\).*".format(PRIME), note="Start"),
    # F4 says it again, in the panel as in the other windows.
    Step(["F4"], *DRAWN, note="the result again"),
    # Read the title bar (Orca's key and the keypad's Enter): the panel is a frame.
    Step(["Insert+KP_Enter"], r"Control panel", note="read title bar"),
    # F2 from a field: the Numbers window, its text focused and read line by line with the
    # arrow keys; its short name leaves the braille line to the line itself. F4 there too.
    # Escape goes back to the field.
    Step(["shift+Tab"], ROTATION, *field("S y", "2", "the y coordinate of the rotation centre S")),
    Step(["F2"], r"Numbers frame\.", r"Numbers read only text\.", r"The numbers of the last Start\.",
         braille=r".*Numbers frame Numbers The numbers of the last Start \$l rdonly"),
    Step(["Down"], r"blank"),
    Step(["Down"], r"World window: x1 = -1, x2 = 8, y1 = -1, y2 = 8", braille=r"Numbers World window: .*"),
    # Down on to the triangle's rows: each row is said and brailled with its entries labelled.
    Step(["Down"] * 8, A_ROW, passing=True, braille=r"Numbers " + A_ROW + r" \$l rdonly", note="down to A"),
    # Orca's flat review (the keypad's 8, 9 and 7 in the desktop layout, Num Lock off) starts on
    # the caret's line; each of its lines is one line of the window, down to the matrix's rows,
    # not the window read as one.
    Step(["KP_Up"], A_ROW, review_lines=21, note="flat review: the current line"),
    Step(["KP_Prior"], B_ROW, braille=B_ROW + r" \$l", note="flat review: the next line"),
    Step(["KP_Prior"], C_ROW),
    Step(["KP_Prior"] * 8, M_ROWS[0], passing=True, note="flat review on to the matrix"),
    Step(["KP_Prior"], M_ROWS[1]),
    Step(["KP_Prior"], M_ROWS[2]),
    Step(["KP_Home"], M_ROWS[1], note="flat review: the previous line"),
    Step(["F4"], *DRAWN, note="the result again, in the Numbers window"),
    Step(["Escape"], r"Control panel frame\.", ROTATION, *field("S y", "2", "the y coordinate of the rotation centre S")),
    Step(["Tab"], LEFT, *START),
    # The drawing window: the picture has the focus, with its name and its one sentence; its title bar.
    Step(["alt+Tab"], r"Kelvane frame\.", *PICTURE, note="to the picture"),
    Step(["Insert+KP_Enter"], r"Kelvane", note="read title bar"),
    # Ctrl+C copies the picture, and says so.
    Step(["ctrl+c"], *notification(r"Picture copied\.")),
    # The picture's menu from the keyboard opens on its first item; the arrow keys speak the
    # others; Escape gives the focus back to the picture. Copy numbers says so.
    Step(["shift+F10"], r"Copy picture\.", r"Kelvane frame\.", unordered=True),
    Step(["Down"], r"Copy numbers\."),
    Step(["Return"], r"Kelvane", *PICTURE, *notification(r"Numbers copied\."), note="copy numbers"),
    Step(["Menu"], r"Copy picture\.", r"Kelvane frame\.", unordered=True),
    Step(["Down"], r"Copy numbers\."),
    Step(["Down"], r"Copy picture for print\."),
    Step(["Down"], r"Numbers\."),
    Step(["Down"], r"Numbers in full digits\."),
    Step(["Down"], r"Picture full-screen\."),
    Step(["Down"], r"Show control panel\."),
    Step(["Escape"], r"Kelvane", *PICTURE),
    # The panel closed with Alt+F4 says how it comes back, then the picture; it comes back
    # from the picture's menu (the Menu key, then Up onto its last item), with the focus where
    # it was.
    Step(["alt+Tab"], r"Control panel frame\.", *START),
    Step(["alt+F4"], *notification(r"The control panel is closed\. F3 brings it back\."), r"Kelvane frame\.",
         *PICTURE, note="the panel closed"),
    Step(["Menu"], r"Copy picture\.", r"Kelvane frame\.", unordered=True),
    Step(["Up"], r"Show control panel\."),
    Step(["Return"], r"Control panel frame\.", *START, note="the panel back"),
    # A field that is not a number: the message, said as Start stops, then in the box, named
    # by its message so that the braille line beside OK holds it too.
    Step(["Tab"] * 5, *field("C y", "4", "the y coordinate of vertex C"), note="on to C y", passing=True),
    Step(["type:1,5"], TYPED, note="typing over the selected 4"),
    Step(["shift+Tab"] * 5, *START, note="back to Start", passing=True),
    Step(["space"], *notification(r"Stopped: '1,5' is not a valid number\."),
         r"alert '1,5' is not a valid number\. In C y, the y of vertex C: write the number with a point, as 1\.5\.",
         r"OK push button\.",
         braille=r".*'1,5' is not a valid number\. In C y, the y of vertex C: .* alert OK push button"),
    # Return closes the box; the focus is on the field at fault, its text as typed.
    Step(["Return"], r"Control panel frame\.", TRIANGLE, r"C y text\.", r"1,5\.", r"the y coordinate of vertex C\.",
         note="the box closed"),
    Step(["ctrl+a", "type:4"], r"entire document selected", TYPED, note="C y = 4 again"),
    # A window where part is off the surface: x2 = 5.
    Step(["Tab"] * 4, *field("x2", "8", "the right edge of the world window"), note="on to x2", passing=True),
    Step(["type:5"], TYPED),
    Step(["Tab"], *field("y1", "-1", "the bottom edge of the world window"), *notification(r"y2 is now 5\.00\."),
         note="y2 follows x2"),
    Step(["Tab"] * 4, *START, note="on to Start", passing=True),
    Step(["space"], *IN_PART, deadline=2, braille=r"Drawn in part: .*", note="Start, drawn in part"),
]

# Steps whose speech is counted: the result after Start at most 25 words, the picture as it
# takes the focus at most about 40.
WORD_LIMITS = {"Start": 25, "Start, drawn in part": 25, "to the picture": 40}


# Orca refuses to start while the process list shows another process named "orca" of the same
# user (its otherOrcas(): `pgrep -u UID -x orca`). The test's Orca runs in a PID namespace of
# its own with its own /proc, so that this check sees only the test's processes: another Orca
# on the machine, a user's own or another test run's, neither stops it nor is ever signalled
# by it (the test never passes --replace). A user other than root gets the namespaces inside
# a user namespace that maps the user to itself, so that the D-Bus sessions know it as it is.
def isolated(command):
    flags = ["--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        flags.insert(0, "--map-current-user")
    return ["unshare"] + flags + ["--"] + command


def other_orcas():
    """The processes that Orca's own check finds, from outside any namespace of the test's."""
    result = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, timeout=10)
    return [int(pid) for pid in result.stdout.split()]


class PrivateDesktop:
    """An Xvfb, a home of its own with a D-Bus session (the settings store and the
    accessibility bus start on demand in it) and the screen reader switched on, then Orca with
    its debug log, started by `start_orca`."""

    def __init__(self, output_dir, name):
        self.output_dir = output_dir
        self.name = name
        self.home = None
        self.server = None
        self.env = None
        self.bus = None
        self.helper_log = None
        self.orca = None
        self.orca_log = None
        self.log_path = None

    def open(self):
        self.home = tempfile.mkdtemp(prefix="kelvane-%s-" % self.name)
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
        self.helper_log = open(os.path.join(self.output_dir, "e2e_%s_helper.txt" % self.name), "w+b")
        self.start_bus()
        result = subprocess.run(
            ["gsettings", "set", "org.gnome.desktop.a11y.applications", "screen-reader-enabled", "true"],
            env=self.env, capture_output=True, timeout=e2e.COMMAND_TIMEOUT)
        check(result.returncode == 0, "gsettings failed: %s" % result.stderr.decode().strip())

    def close(self):
        wm_e2e.end_group(self.orca)  # SIGTERM: Orca says goodbye and closes its log
        wm_e2e.end_group(self.bus)
        e2e.end_process(self.server)
        for log in (self.helper_log, self.orca_log):
            if log:
                log.close()
        if self.log_path and os.path.exists(self.log_path):
            shutil.copy(self.log_path, os.path.join(self.output_dir, "e2e_%s_debug.txt" % self.name))
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)

    def helper_output(self):
        self.helper_log.flush()
        self.helper_log.seek(0)
        return self.helper_log.read().decode(errors="replace").strip()[-2000:]

    def start_bus(self):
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

    def start_orca(self, in_namespace):
        """Orca with speech and braille on, without a speech server: the command that would
        start speech-dispatcher for it (SPEECHD_CMD) fails at once, so Orca neither waits on a
        server nor starts one, and logs every utterance all the same."""
        with open(ORCA, encoding="utf-8") as script:
            interpreter = script.readline()[2:].strip()  # Orca's own python, from its #! line
        self.log_path = os.path.join(self.home, "orca-debug.txt")
        self.orca_log = open(os.path.join(self.output_dir, "e2e_%s_output.txt" % self.name), "w+b")
        command = [interpreter, "-c", LINE_BUFFERED_ORCA, self.log_path, ORCA, "--enable", "braille",
                   "--debug-file", self.log_path, "--user-prefs", os.path.join(self.home, "orca")]
        self.orca = subprocess.Popen(
            isolated(command) if in_namespace else command,
            env=dict(self.env, SPEECHD_CMD=shutil.which("false")), stdout=self.orca_log, stderr=subprocess.STDOUT,
            start_new_session=True, preexec_fn=e2e._die_with_parent)
        until = time.monotonic() + START_UP
        while not self.log_holds("ORCA: Startup complete"):
            check(self.orca.poll() is None, "Orca ended (%s): %s" % (self.orca.returncode, self.orca_output()))
            check(time.monotonic() < until, "Orca did not start within %d s: %s" % (START_UP, self.orca_output()))
            time.sleep(0.1)

    def log_holds(self, text):
        """The offset just past the first line of the log that holds `text`, or 0."""
        if not os.path.exists(self.log_path):
            return 0
        with open(self.log_path, "rb") as log:
            written = log.read()
        found = written.find(text.encode())
        end = written.find(b"\n", found)
        return end + 1 if found >= 0 and end >= 0 else 0

    def orca_output(self):
        self.orca_log.flush()
        self.orca_log.seek(0)
        return self.orca_log.read().decode(errors="replace").strip()[-2000:]


class OtherOrca(PrivateDesktop):
    """Another Orca on the same machine, as a user's own runs on the user's desktop: outside
    every namespace of the test's, on a display and a session of its own."""

    def __init__(self, output_dir):
        super().__init__(output_dir, "orca_other")

    def __enter__(self):
        # Where one already runs (the user's own, or another test run's), that one is the other
        # Orca: a second could not start beside it, and it is not the test's to end or watch.
        if other_orcas():
            return self
        try:
            self.open()
            self.start_orca(in_namespace=False)
        except BaseException:
            self.close()
            raise
        check(self.orca.pid in other_orcas(), "the other Orca (%d) is not what Orca's own check finds: %s"
              % (self.orca.pid, other_orcas()))
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def check_untouched(self):
        if self.orca is None:
            return
        check(self.orca.poll() is None, "the other Orca ended during the test (%s): %s"
              % (self.orca.returncode, self.orca_output()))
        check(self.orca.pid in other_orcas(), "the other Orca (%d) is gone from the process list: %s"
              % (self.orca.pid, other_orcas()))


class OrcaSession(wm_e2e.DesktopSession):
    """The test's desktop (PrivateDesktop) with openbox, its Orca in a namespace of its own,
    then the program."""

    def __init__(self, program, output_dir):
        super().__init__(program, output_dir, "orca", window_manager="openbox")
        self.desktop = PrivateDesktop(output_dir, "orca")
        self.read_at = 0
        self.partial = ""
        self.orca = None
        self.log_path = None
        self.braille = []  # the braille lines logged since the last step's keys
        self.review_lines = []  # the line counts of each flat review built since then

    def __enter__(self):
        try:
            self.desktop.open()
            self.server, self.env, self.helper_log = self.desktop.server, self.desktop.env, self.desktop.helper_log
            self.start_window_manager()
            self.desktop.start_orca(in_namespace=True)
            self.orca, self.log_path = self.desktop.orca, self.desktop.log_path
            self.read_at = self.desktop.log_holds("ORCA: Startup complete")  # what it says from then on
            self.start_client()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        e2e.end_process(self.kelvane)
        wm_e2e.end_group(self.helper)
        if self.errors:
            self.errors.close()
        self.desktop.close()
        return False

    def start_client(self):
        """What Orca is to read: the program (another front end, such as a browser, here)."""
        self.kelvane, self.errors = e2e.start_program(
            self.program, self.env, os.path.join(self.output_dir, "e2e_orca_stderr.txt"))

    def orca_output(self):
        return self.desktop.orca_output()

    # Orca's log ---------------------------------------------------------------------------

    def new_utterances(self):
        """The utterances written to Orca's log since the last call, without the echoes; the
        braille lines written go to `braille`."""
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
        spoken = []
        for line in lines:
            match = UTTERANCE.match(line)
            if match and not match.group(2):
                spoken.append(match.group(1))
            match = BRAILLE_LINE.match(line)
            if match:
                self.braille.append(match.group(1))
            match = REVIEW_LINES.match(line)
            if match:
                self.review_lines.append(int(match.group(1)))
        return spoken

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

    def wait_for_braille(self, what, pattern, until):
        """Waits until a braille line since the step's keys matches `pattern`; what is spoken
        meanwhile is kept for the next step."""
        spoken = []
        while not any(re.fullmatch(pattern, line) for line in self.braille):
            check(time.monotonic() < until, "%s: no braille line matched %r; the lines were %s"
                  % (what, pattern, self.braille))
            time.sleep(0.05)
            spoken += self.new_utterances()
        check(not spoken, "%s: Orca said more: %s" % (what, spoken))

    def press(self, keys):
        for key in keys:
            if key.startswith("type:"):
                self.xdotool("type", "--delay", "60", "--", key[len("type:"):])
            else:
                self.xdotool("key", "--delay", "60", key)
            time.sleep(0.2)


def case_orca(session, steps=STEPS, word_limits=WORD_LIMITS, name="orca"):
    """Plays the steps; what was said is kept in e2e_NAME_transcript.txt."""
    transcript = []
    for number, step in enumerate(steps):
        started = time.monotonic()  # the deadline runs from the first key
        session.braille, session.review_lines = [], []
        if step.keys:
            session.press(step.keys)
        what = "step %d (%s)" % (number, step.note)
        heard = session.wait_for_utterances(what, step.expected, started + step.deadline, step.passing,
                                            step.unordered)
        if step.braille:
            session.wait_for_braille(what, step.braille, started + step.deadline)
        if step.review_lines:
            check(session.review_lines and min(session.review_lines) >= step.review_lines,
                  "%s: Orca's flat review found %s lines, not at least %d" % (what, session.review_lines,
                                                                             step.review_lines))
        transcript.append("%s -> %s (%.2f s)" % (step.note, heard, time.monotonic() - started))
        words = sum(len(spoken.split()) for spoken in heard)
        check(words <= word_limits.get(step.note, words), "step %d (%s): %d words: %s" % (number, step.note, words, heard))
        # Numbers as a speech engine reads them: never in e-notation, which it would spell out.
        for spoken in heard:
            check(not re.search(r"[0-9]e[-+]?[0-9]", spoken), "step %d (%s): %r" % (number, step.note, spoken))
    time.sleep(0.5)
    late = session.new_utterances()
    check(not late, "after the last step Orca said %s" % late)
    with open(os.path.join(session.output_dir, "e2e_%s_transcript.txt" % name), "w", encoding="utf-8") as out:
        out.write("\n".join(transcript) + "\n")
    check(session.kelvane.poll() is None, "kelvane ended during the steps: %s" % session.program_errors())


def main():
    args = e2e.parse_arguments()

    def body():
        # Another Orca runs first, as on a developer's desktop; the test's must start beside it,
        # and leave it running.
        with OtherOrca(args.output_dir) as other:
            with OrcaSession(args.program, args.output_dir) as session:
                case_orca(session)
            other.check_untouched()

    return e2e.run_case("orca", body, CASE_DEADLINE)


if __name__ == "__main__":
    sys.exit(main())
