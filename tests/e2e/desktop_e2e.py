#!/usr/bin/env python3
"""End-to-end tests of the picture under the settings of teachers' desktops.

The real program plays two scenes under Xvfb: the default scene, and one whose axes carry
negative labels and a negative power of ten. It plays them once plainly (the default
fontconfig, scale 1) and once under each desktop setting given: a user's fontconfig with
antialiasing, the autohinter, slight hinting and rgb subpixel order; a fontconfig without any
Liberation font; QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS; Xft.dpi (with the Xft font
settings of a desktop) set with xrdb; each on a screen of a given size. Under each setting
the program must show its windows at the expected whole scale n, both wholly on the screen,
and the drawing window's client area must be byte for byte the plain picture with every
pixel an n x n block; the Numbers window, opened with F2, must lie within the screen, its text
at the same factor n (its width n times the plain run's).

    desktop_e2e.py --program PATH --output-dir DIR CASE...
    CASE: SETTING[@WIDTHxHEIGHT]=N, the screen 2800 x 1900 unless given, N the expected scale
    SETTING: user_fontconfig | no_liberation | scale_factor_<f> | screen_scale_factors_<f> | xft_dpi_<dpi>

Standard library only, plus the helpers of kelvane_e2e.py.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kelvane_e2e as e2e  # noqa: E402

SCREEN = "2800x1900"  # room for both windows at scale 3
RUN_DEADLINE = 90  # seconds for one run of the program with both scenes

# The second scene: window -0.02 ... 0.05, so the ticks are -2 ... 4 times 10^-2.
EXPONENT_SCENE = e2e.EXPONENT_SCENE

USER_FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
</fontconfig>
"""

XFT_RESOURCES = """Xft.dpi: %d
Xft.antialias: 1
Xft.hinting: 1
Xft.hintstyle: hintslight
Xft.rgba: rgb
"""


def no_liberation_fontconfig(directory):
    """A fontconfig with every font directory of the machine but the Liberation fonts (none at
    all where those are the only ones)."""
    dirs = []
    for root in ("/usr/share/fonts/truetype", "/usr/share/fonts/opentype"):
        if os.path.isdir(root):
            dirs += [os.path.join(root, d) for d in sorted(os.listdir(root)) if "liberation" not in d.lower()]
    path = os.path.join(directory, "fonts.conf")
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n')
        for d in dirs:
            out.write("  <dir>%s</dir>\n" % d)
        out.write('  <cachedir>%s</cachedir>\n</fontconfig>\n' % os.path.join(directory, "cache"))
    return path


class DesktopSession(e2e.Session):
    """A session on a large screen whose program starts with extra environment, after the X
    resources are loaded, and whose clicks follow the windows' scale."""

    def __init__(self, program, output_dir, name, env=None, resources=None, screen=SCREEN):
        super().__init__(program, output_dir, name)
        self.extra_env = env or {}
        self.resources = resources
        self.screen = tuple(int(v) for v in screen.split("x"))
        self.scale = 1

    def __enter__(self):
        self.server, display = e2e.start_x_server("%dx%dx24" % self.screen)
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        for name in ("XAUTHORITY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                     "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "FONTCONFIG_FILE"):
            self.env.pop(name, None)
        if self.resources is not None:
            result = subprocess.run(["xrdb", "-merge"], input=self.resources.encode(), env=self.env,
                                    capture_output=True, timeout=e2e.COMMAND_TIMEOUT)
            e2e.check(result.returncode == 0, "xrdb failed: %s" % result.stderr.decode().strip())
        self.env.update(self.extra_env)
        os.makedirs(self.output_dir, exist_ok=True)
        self.kelvane, self.errors = e2e.start_program(
            self.program, self.env, os.path.join(self.output_dir, "e2e_desktop_%s_stderr.txt" % self.name))
        return self

    def click(self, window, rectangle):
        n = self.scale
        super().click(window, tuple(n * v for v in rectangle))


def play(session):
    """Plays both scenes; returns their captured pictures."""
    panel, drawing = e2e.start_windows(session)
    width, height = session.geometry(drawing)[2:]
    e2e.check(width == height and width % e2e.SIZE == 0,
              "%s: the drawing window's client area is %d x %d, not a whole multiple of %d x %d"
              % (session.name, width, height, e2e.SIZE, e2e.SIZE))
    session.scale = width // e2e.SIZE
    for window in (panel, drawing):  # no window manager: the client area is the whole window
        x, y, w, h = session.geometry(window)
        e2e.check(x >= 0 and y >= 0 and x + w <= session.screen[0] and y + h <= session.screen[1],
                  "%s: a window at %d, %d of %d x %d reaches beyond the %d x %d screen"
                  % (session.name, x, y, w, h, *session.screen))
    pictures = []
    session.click(panel, e2e.START_BUTTON)
    pictures.append(session.wait_for_picture(drawing, e2e.PURPLE))
    for field, text in EXPONENT_SCENE.fields():
        session.type_into(panel, field, text)
    session.click(panel, e2e.START_BUTTON)
    previous = pictures[0].pixels
    picture = session.wait_for_picture(drawing, e2e.PURPLE)
    while picture.pixels == previous:  # the new scene not shown yet
        picture = session.wait_for_picture(drawing, e2e.PURPLE)
    pictures.append(picture)
    session.numbers_width = check_numbers_window(session, panel)
    e2e.check(session.kelvane.poll() is None, "kelvane ended while playing the scenes")
    return pictures


def check_numbers_window(session, panel):
    """Opens the Numbers window with F2 from the panel: it must lie within the screen. Returns
    its width, or None where the screen's width bounded it."""
    session.xdotool("mousemove", "--window", str(panel), str(270 * session.scale), str(195 * session.scale),
                    "click", "1")
    session.xdotool("key", "F2")
    numbers = session.wait_for_window("Numbers")
    x, y, w, h = session.geometry(numbers)
    e2e.check(x >= 0 and y >= 0 and x + w <= session.screen[0] and y + h <= session.screen[1],
              "%s: the Numbers window at %d, %d of %d x %d reaches beyond the %d x %d screen"
              % (session.name, x, y, w, h, *session.screen))
    session.xdotool("key", "Escape")
    session.wait_until_hidden("Numbers")
    return None if w >= session.screen[0] else w


def blocks(picture, n):
    """The picture with every pixel an n x n block."""
    rows = []
    for y in range(picture.height):
        row = picture.pixels[3 * picture.width * y:3 * picture.width * (y + 1)]
        wide = b"".join(row[i:i + 3] * n for i in range(0, len(row), 3))
        rows.append(wide * n)
    return b"".join(rows)


def run(program, output_dir, name, env=None, resources=None, screen=SCREEN):
    signal.alarm(RUN_DEADLINE)
    try:
        with DesktopSession(program, output_dir, name, env, resources, screen) as session:
            pictures = play(session)
            return session.scale, pictures, session
    finally:
        signal.alarm(0)


def setting(name, work):
    """The environment and X resources of a setting."""
    if name == "user_fontconfig":
        home = os.path.join(work, "home")
        os.makedirs(os.path.join(home, ".config", "fontconfig"), exist_ok=True)
        with open(os.path.join(home, ".config", "fontconfig", "fonts.conf"), "w", encoding="utf-8") as out:
            out.write(USER_FONTCONFIG)
        return {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache")}, None
    if name == "no_liberation":
        return {"FONTCONFIG_FILE": no_liberation_fontconfig(work)}, None
    match = re.fullmatch(r"scale_factor_([0-9.]+)", name)
    if match:
        return {"QT_SCALE_FACTOR": match.group(1)}, None
    match = re.fullmatch(r"screen_scale_factors_([0-9.]+)", name)
    if match:
        return {"QT_SCREEN_SCALE_FACTORS": match.group(1)}, None
    match = re.fullmatch(r"xft_dpi_([0-9]+)", name)
    if match:
        return None, XFT_RESOURCES % int(match.group(1))
    raise e2e.Failure("unknown setting %r" % name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("cases", nargs="+")
    args = parser.parse_args()

    def stop(signum, _frame):
        raise e2e.Failure("stopped by signal %d" % signum)

    def deadline(_signum, _frame):
        raise e2e.Failure("a run took longer than %d s" % RUN_DEADLINE)

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, stop)
    signal.signal(signal.SIGALRM, deadline)

    work = tempfile.mkdtemp(prefix="kelvane-desktop-")
    failures = []
    try:
        scale, plain, plain_session = run(args.program, args.output_dir, "plain")
        plain_numbers_width = plain_session.numbers_width
        e2e.check(scale == 1, "the plain run shows the surface at scale %d" % scale)
        for case in args.cases:
            match = re.fullmatch(r"(\w[\w.]*?)(?:@([0-9]+x[0-9]+))?=([0-9]+)", case)
            if not match:
                raise e2e.Failure("a case is SETTING[@WIDTHxHEIGHT]=N, not %r" % case)
            name, screen, expected = match.group(1), match.group(2) or SCREEN, int(match.group(3))
            try:
                directory = os.path.join(work, "%s_%s" % (name, screen))
                os.makedirs(directory, exist_ok=True)
                env, resources = setting(name, directory)
                name = "%s_%s" % (name, screen)
                n, pictures, session = run(args.program, args.output_dir, name, env, resources, screen)
                e2e.check(n == expected, "%s: scale %d, not %d" % (name, n, expected))
                # The Numbers window's text at the panel's factor: its width n times the plain
                # one, but for the rounding of the font's advance at each size.
                # (Not where the setting takes fonts away: the text's font is another one there.)
                if session.numbers_width is not None and plain_numbers_width is not None and \
                        match.group(1) != "no_liberation":
                    ratio = session.numbers_width / plain_numbers_width
                    e2e.check(abs(ratio - n) <= 0.1 * n, "%s: the Numbers window is %.2f times as wide as the "
                              "plain one, at scale %d" % (name, ratio, n))
                for scene, want, have in zip(("default", "exponent"), plain, pictures):
                    if have.pixels != blocks(want, n):
                        raise e2e.Failure("%s scene at scale %d differs from the plain picture: %s (plain: %s)"
                                          % (scene, n, session.save(have, "desktop_%s_%s" % (name, scene)),
                                             session.save(want, "desktop_plain_%s" % scene)))
                print("PASS %s (scale %d)" % (name, n))
            except (e2e.Failure, subprocess.TimeoutExpired) as failure:
                print("FAIL %s: %s" % (name, failure), file=sys.stderr)
                failures.append(name)
    except (e2e.Failure, subprocess.TimeoutExpired) as failure:
        print("FAIL plain: %s" % failure, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
