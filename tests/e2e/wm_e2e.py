#!/usr/bin/env python3
"""End-to-end tests of kelvane on a desktop: under a window manager, and beside Wayland.

Under a window manager (openbox, mutter or xfwm4, each on its own Xvfb, mutter and xfwm4 in
their own D-Bus sessions) one run checks what a user meets from start-up to the end: both windows' outer
frames where they belong, the panel active with the focus on Start, the first Start (the
space bar, so that it reaches Start only through the focus) drawing the whole picture, the
error box transient for the panel, over it and off the field at fault, F2 opening the Numbers window and Escape
closing it, F3 bringing the closed panel back where it stood, closing the panel only hiding it
and closing the drawing window ending the program with code 0.

On a 1920 x 1080 screen under openbox, the windows of a lesson on the wall: the Numbers window
beside the others, covering neither; F11 showing the picture full-screen in exact 2 x 2 blocks;
a change of alpha after the Start said in the Numbers window.

Beside Wayland (a headless weston with its socket in a private runtime directory, and an
Xvfb without a window manager) the program must choose X11 and stand where it always does.

    wm_e2e.py --program PATH --output-dir DIR CASE
    CASE: openbox | mutter | xfwm4 | wayland_beside_x11 | wall_1920x1080

Standard library only; the helpers, the scene reference and the X server come from
kelvane_e2e.py beside this file.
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
import kelvane_e2e as e2e  # noqa: E402
from kelvane_e2e import check, Failure  # noqa: E402

CASE_DEADLINE = 120  # seconds for a whole case; CTest's own timeout is larger

PANEL_AT, DRAWING_AT = e2e.PANEL_AT, e2e.DRAWING_AT


def start_group(command, env, log):
    """A helper process in a process group of its own, so that it is ended with its children."""
    return subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                            preexec_fn=e2e._die_with_parent)


def end_group(process):
    if process is None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait(timeout=5)


WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "mutter": ["dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"],
    # Xfce's, with its settings daemon's bus of its own and the compositor off.
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--replace", "--sm-client-disable"],
}


class DesktopSession(e2e.Session):
    """An Xvfb with a window manager or a Wayland compositor beside it, then the program."""

    def __init__(self, program, output_dir, name, window_manager=None, wayland=False, screen="1024x768"):
        super().__init__(program, output_dir, name)
        self.window_manager = window_manager
        self.wayland = wayland
        self.screen = tuple(int(v) for v in screen.split("x"))
        self.helper = None
        self.helper_log = None
        self.runtime_dir = None

    def __enter__(self):
        try:
            self.server, display = e2e.start_x_server("%dx%dx24" % self.screen)
            self.env = dict(os.environ, DISPLAY=display)
            for name in ("XAUTHORITY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"):
                self.env.pop(name, None)
            os.makedirs(self.output_dir, exist_ok=True)
            self.helper_log = open(os.path.join(self.output_dir, "e2e_%s_helper.txt" % self.name), "w+b")
            # No QT_QPA_PLATFORM: the program chooses, as on a desktop.
            if self.window_manager:
                self.start_window_manager()
            if self.wayland:
                self.start_compositor()
            self.kelvane, self.errors = e2e.start_program(
                self.program, self.env, os.path.join(self.output_dir, "e2e_%s_stderr.txt" % self.name))
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        e2e.end_process(self.kelvane)
        end_group(self.helper)
        e2e.end_process(self.server)
        for log in (self.errors, self.helper_log):
            if log:
                log.close()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False

    def helper_output(self):
        self.helper_log.flush()
        self.helper_log.seek(0)
        return self.helper_log.read().decode(errors="replace").strip()[-2000:]

    def start_window_manager(self):
        self.helper = start_group(WINDOW_MANAGERS[self.window_manager], self.env, self.helper_log)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            check(self.helper.poll() is None, "%s ended at start: %s" % (self.window_manager, self.helper_output()))
            result = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
            if result.returncode == 0 and b"window id" in result.stdout:
                return
            time.sleep(0.1)
        raise Failure("%s did not take over the screen within 20 s" % self.window_manager)

    def start_compositor(self):
        self.runtime_dir = tempfile.mkdtemp(prefix="kelvane-e2e-")  # mode 0700, as Wayland wants
        self.env["XDG_RUNTIME_DIR"] = self.runtime_dir
        socket = "kelvane-e2e"
        self.helper = start_group(["weston", "--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0"],
                                  self.env, self.helper_log)
        deadline = time.monotonic() + 20
        while not os.path.exists(os.path.join(self.runtime_dir, socket)):
            check(self.helper.poll() is None, "weston ended at start: %s" % self.helper_output())
            check(time.monotonic() < deadline, "weston made no socket within 20 s")
            time.sleep(0.1)
        self.env["WAYLAND_DISPLAY"] = socket  # with it Qt alone would take Wayland

    # Windows under a window manager -----------------------------------------------------

    def outer_top_left(self, window):
        """The outer frame's top-left corner: the client area less the frame's extents, as
        the window manager reports them (mutter's frame window is larger, with invisible
        borders, so its geometry would not do)."""
        left, top, _, _ = self.geometry(window)
        result = self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        match = re.search(rb"= (\d+), (\d+), (\d+), (\d+)", result.stdout)
        if not match:
            return None
        return left - int(match.group(1)), top - int(match.group(3))

    def outer_frame(self, window):
        """(left, top, width, height) of the outer frame: the client area and the frame's
        extents as the window manager reports them."""
        left, top, width, height = self.geometry(window)
        result = self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        match = re.search(rb"= (\d+), (\d+), (\d+), (\d+)", result.stdout)
        check(match, "no frame extents for %s" % window)
        l, r, t, b = (int(v) for v in match.groups())
        return left - l, top - t, width + l + r, height + t + b

    def wait_for_outer_frames(self, expected, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            seen = {window: self.outer_top_left(window) for window in expected}
            if seen == expected or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        check(seen == expected, "outer frames at %s, not %s" % (seen, expected))

    def active_window(self):
        result = self.run("xdotool", "getactivewindow")
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def wait_until_active(self, window, timeout=10):
        deadline = time.monotonic() + timeout
        while self.active_window() != window:
            check(time.monotonic() < deadline, "the active window is %s, not %s" % (self.active_window(), window))
            time.sleep(0.1)

    def other_visible_windows(self, known):
        result = self.run("xdotool", "search", "--onlyvisible", "--pid", str(self.kelvane.pid))
        return [w for w in (int(w) for w in result.stdout.split()) if w not in known]

    def wait_for_one_other_window(self, known, what, timeout=10):
        deadline = time.monotonic() + timeout
        while not (others := self.other_visible_windows(known)):
            check(time.monotonic() < deadline, "no %s opened" % what)
            time.sleep(0.1)
        check(len(others) == 1, "more than one new window for the %s: %s" % (what, others))
        return others[0]

    def wait_until_no_other_window(self, known, what, timeout=10):
        deadline = time.monotonic() + timeout
        while self.other_visible_windows(known):
            check(time.monotonic() < deadline, "the %s did not close" % what)
            time.sleep(0.1)


def centre(rectangle):
    left, top, width, height = rectangle
    return left + width / 2, top + height / 2


def check_under_window_manager(session):
    panel, drawing = e2e.start_windows(session)
    session.wait_for_outer_frames({panel: PANEL_AT, drawing: DRAWING_AT})
    session.wait_until_active(panel)

    # The first Start: the space bar presses whatever has the focus, which must be Start.
    picture = session.capture(drawing)
    check(picture.count(e2e.WHITE) == e2e.SIZE * e2e.SIZE, "the surface is not white before Start: %s"
          % session.save(picture, "before"))
    session.xdotool("key", "space")
    picture = session.wait_for_picture(drawing, e2e.PURPLE)
    e2e.check_picture(session, picture, e2e.DEFAULT_SCENE, "first_start")

    # The picture's tooltip, with the scene's numbers, shows over the picture while the panel
    # stays the active window, and goes when the mouse leaves the picture.
    session.xdotool("mousemove", "--window", str(drawing), "150", "120")
    session.xdotool("mousemove", "--window", str(drawing), "152", "121")
    tooltip = session.wait_for_one_other_window({panel, drawing}, "tooltip over the picture")
    drawing_rectangle = session.geometry(drawing)
    tooltip_left, tooltip_top, _, _ = session.geometry(tooltip)
    check(drawing_rectangle[0] <= tooltip_left < drawing_rectangle[0] + drawing_rectangle[2]
          and drawing_rectangle[1] <= tooltip_top < drawing_rectangle[1] + drawing_rectangle[3],
          "the tooltip stands at (%d, %d), not over the picture %s" % (tooltip_left, tooltip_top, drawing_rectangle))
    check(session.active_window() == panel, "showing the tooltip made %s active, not the panel" % session.active_window())
    session.xdotool("mousemove", "--window", str(panel), "140", "190")
    session.wait_until_no_other_window({panel, drawing}, "tooltip")

    # A refused field: the box is transient for the panel and stands over it.
    session.type_into(panel, "EditA1", "1,5")
    session.click(panel, e2e.START_BUTTON)
    box = session.wait_for_one_other_window({panel, drawing}, "error box")
    result = session.run("xprop", "-id", str(box), "WM_TRANSIENT_FOR")
    match = re.search(rb"window id # (0x[0-9a-f]+)", result.stdout)
    check(match and int(match.group(1), 16) == panel, "the error box is transient for %s, not the panel %s: %s"
          % (match and match.group(1).decode(), hex(panel), result.stdout.decode().strip()))
    # Over the panel, not the screen's centre (512, 384): across, centred; down, some window
    # managers put a dialog a third of the way down its parent rather than halfway.
    panel_rectangle = session.geometry(panel)
    (box_x, box_y), (panel_x, _) = centre(session.geometry(box)), centre(panel_rectangle)
    check(abs(box_x - panel_x) <= 40 and panel_rectangle[1] <= box_y <= panel_rectangle[1] + panel_rectangle[3],
          "the error box is centred on (%d, %d), not over the panel %s" % (box_x, box_y, panel_rectangle))
    # Off the field at fault, so that its text shows beside the message.
    field = e2e.FIELDS["EditA1"]
    field_on_screen = (panel_rectangle[0] + field[0], panel_rectangle[1] + field[1], field[2], field[3])
    check(overlap(session.geometry(box), field_on_screen) == 0, "the error box %s covers the field at fault %s"
          % (session.geometry(box), field_on_screen))
    session.send_close_request(box)
    session.wait_until_no_other_window({panel, drawing}, "error box")

    # F2 in the panel opens the Numbers window, active, inside the screen; Escape closes it and
    # the panel is active again.
    session.wait_until_active(panel)
    session.xdotool("key", "F2")
    numbers = session.wait_for_window("Numbers")
    session.wait_until_active(numbers)
    left, top, width, height = session.geometry(numbers)
    check(0 <= left and left + width <= 1024 and 0 <= top and top + height <= 768,
          "the Numbers window stands at %s, not inside the screen" % ((left, top, width, height),))
    session.xdotool("key", "Escape")
    session.wait_until_hidden("Numbers")
    session.wait_until_active(panel)

    # The closed panel comes back with F3 in the drawing window, its outer frame where it
    # stood, active (Qt makes its X window anew).
    session.send_close_request(panel)
    session.wait_until_hidden(e2e.PANEL_CAPTION)
    session.xdotool("mousemove", "--window", str(drawing), "480", "20", "click", "1")
    session.wait_until_active(drawing)
    session.xdotool("key", "F3")
    panel = session.wait_for_window(e2e.PANEL_CAPTION)
    session.wait_for_outer_frames({panel: PANEL_AT})
    session.wait_until_active(panel)

    e2e.case_closing_windows(session)


def case_openbox(session):
    check_under_window_manager(session)


def case_mutter(session):
    check_under_window_manager(session)


def case_xfwm4(session):
    check_under_window_manager(session)


def overlap(a, b):
    """The area that two rectangles (left, top, width, height) have in common."""
    width = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    height = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(0, width) * max(0, height)


def blocks(picture, n):
    """The picture's rows with every pixel an n x n block."""
    rows = []
    for y in range(picture.height):
        row = picture.pixels[3 * picture.width * y:3 * picture.width * (y + 1)]
        wide = b"".join(row[i:i + 3] * n for i in range(0, len(row), 3))
        rows += [wide] * n
    return rows


def case_wall_1920x1080(session):
    """On a 1920 x 1080 projector: the Numbers window covers neither window; F11 shows the
    picture full-screen at 1000 x 1000, each pixel an exact 2 x 2 block, and Escape leaves the
    drawing window as it was."""
    panel, drawing = e2e.start_windows(session)
    session.wait_for_outer_frames({panel: PANEL_AT, drawing: DRAWING_AT})
    session.wait_until_active(panel)
    session.xdotool("key", "space")
    shown = session.wait_for_picture(drawing, e2e.PURPLE)

    session.xdotool("key", "F2")
    numbers = session.wait_for_window("Numbers")
    session.wait_until_active(numbers)
    time.sleep(0.3)  # the window manager's placing done
    frame = session.outer_frame(numbers)
    width, height = session.screen
    check(frame[0] >= 0 and frame[1] >= 0 and frame[0] + frame[2] <= width and frame[1] + frame[3] <= height,
          "the Numbers window's frame %s reaches beyond the screen" % (frame,))
    for name, window in (("panel", panel), ("drawing window", drawing)):
        check(overlap(frame, session.outer_frame(window)) == 0, "the Numbers window %s covers the %s %s"
              % (frame, name, session.outer_frame(window)))
    session.xdotool("key", "Escape")
    session.wait_until_hidden("Numbers")
    session.wait_until_active(panel)

    session.xdotool("key", "F11")
    wall = session.wait_for_window("Kelvane picture")
    deadline = time.monotonic() + 10
    while session.geometry(wall) != (0, 0, width, height):
        check(time.monotonic() < deadline, "the view is at %s, not full-screen" % (session.geometry(wall),))
        time.sleep(0.1)
    time.sleep(0.5)  # painted
    screen = session.capture(wall)
    k, margin = 2, (height - 2 * e2e.SIZE) // 2
    expected = blocks(shown, k)
    for i, row in enumerate(expected):
        y = margin + i
        have = screen.pixels[3 * (width * y + margin):3 * (width * y + margin + k * e2e.SIZE)]
        if have != row:
            raise Failure("row %d of the full-screen picture is not the surface in %d x %d blocks: %s"
                          % (i, k, k, session.save(screen, "wall")))
    session.xdotool("key", "Escape")
    session.wait_until_hidden("Kelvane picture")
    again = session.capture(drawing)
    check(again.pixels == shown.pixels, "the drawing window changed: %s" % session.save(again, "after_wall"))

    # A change of alpha after the Start: the Numbers window says that the picture is out of date.
    session.type_into(panel, "EditAlfa", "45")
    session.xdotool("key", "F2")
    numbers = session.wait_for_window("Numbers")
    session.wait_until_active(numbers)
    session.xdotool("key", "ctrl+Home", "shift+ctrl+End", "ctrl+c")
    deadline = time.monotonic() + 10
    while True:
        result = session.run("xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-o")
        text = result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else ""
        if text.startswith("Out of date") or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    check(text.startswith("Out of date: the picture shows the last Start; changed since: \u03b1."),
          "the Numbers window does not say the picture is out of date: %r" % text[:200])
    session.xdotool("key", "Escape")
    session.wait_until_hidden("Numbers")
    e2e.case_closing_windows(session)


def case_wayland_beside_x11(session):
    panel, drawing = e2e.start_windows(session)  # found on the X server: the program took X11
    left, top, _, _ = session.geometry(panel)
    check((left, top) == PANEL_AT, "the control panel is at (%d, %d), not %s" % (left, top, PANEL_AT))
    left, top, _, _ = session.geometry(drawing)
    check((left, top) == DRAWING_AT, "the drawing window is at (%d, %d), not %s" % (left, top, DRAWING_AT))
    session.send_close_request(drawing)
    check(session.program_ended(10), "kelvane still runs after its drawing window was closed")
    check(session.kelvane.returncode == 0, "kelvane ended with code %s" % session.kelvane.returncode)


CASES = {
    "openbox": (case_openbox, dict(window_manager="openbox")),
    "mutter": (case_mutter, dict(window_manager="mutter")),
    "xfwm4": (case_xfwm4, dict(window_manager="xfwm4")),
    "wayland_beside_x11": (case_wayland_beside_x11, dict(wayland=True)),
    "wall_1920x1080": (case_wall_1920x1080, dict(window_manager="openbox", screen="1920x1080")),
}


def main():
    args = e2e.parse_arguments(CASES)
    run, options = CASES[args.case]

    def body():
        with DesktopSession(args.program, args.output_dir, "wm_" + args.case, **options) as session:
            run(session)

    return e2e.run_case(args.case, body, CASE_DEADLINE)


if __name__ == "__main__":
    sys.exit(main())
