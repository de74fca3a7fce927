#!/usr/bin/env python3
"""End-to-end test of what Debian's Orca speaks and brailles of the page in Debian's Chromium
and Firefox ESR.

Each browser runs with its window on an Xvfb (a headless browser has no accessibility tree
on the desktop's bus), with its accessibility on, in the Orca test's private desktop: its own
D-Bus session with the accessibility bus and the screen reader switched on, openbox, and Orca
in a PID namespace of its own beside another Orca (tests/e2e/orca_e2e.py, whose harness this
uses). The page comes from the site that `bash scripts/web.sh build` made, served on
127.0.0.1 by scripts/web-serve.py with a school server's headers. It is driven from the
keyboard alone (xdotool), as a blind student drives it: the fields on Tab with their names
and descriptions, Start and its announcement, a message with OK focused and the field at
fault after it, the picture with its description. Each step's utterances must come exactly
as listed: a text said twice, or not at all, fails.

    page_orca_e2e.py --site build-web/site --output-dir DIR [--browser chromium|firefox ...]

Exits with 77 (skipped) and the reason when there is no Orca, Xvfb or browser to run.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # importing the helpers leaves nothing in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))
import kelvane_e2e as e2e  # noqa: E402
import orca_e2e  # noqa: E402
from kelvane_e2e import check  # noqa: E402
from orca_e2e import Step  # noqa: E402

SKIPPED = 77
CASE_DEADLINE = 300  # seconds for both browsers

BROWSERS = {
    "chromium": os.environ.get("KELVANE_CHROMIUM", "/usr/bin/chromium"),
    "firefox": os.environ.get("KELVANE_FIREFOX", "/usr/bin/firefox-esr"),
}

# Firefox's first run, updates and reports off, so that the page's tab is the only one and
# nothing is fetched from elsewhere; its accessibility on, as for a screen reader.
FIREFOX_PREFS = {
    "accessibility.force_disabled": 0,
    "app.update.auto": False,
    "app.update.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "browser.newtab.preload": False,
    "browser.newtabpage.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.tabs.warnOnClose": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.firstRunURL": "",
    "extensions.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "trailhead.firstrun.didSeeAboutWelcome": True,
}

PRIME = "\u2032"
ALPHA = "\u03b1"


def entry(name, value, description):
    """What Orca speaks as Tab reaches a field of the page: its name, its role and its whole
    value selected, then its description."""
    said = re.escape(name) + r" entry" + (" " + re.escape(value) + r" selected" if value else "") + r"\."
    return (said, re.escape(description) + r"\.")


FIELDS = [  # the panel's fields in Tab order after A x, with the desktop's words
    ("A y", "1", "the y coordinate of vertex A"),
    ("B x", "5", "the x coordinate of vertex B"),
    ("B y", "2", "the y coordinate of vertex B"),
    ("C y", "0", "the y coordinate of vertex C"),
    None,  # Exit
    ("C x", "4", "the x coordinate of vertex C"),
    ("x1", "-1", "the left edge of the world window"),
    ("x2", "6", "the right edge of the world window"),
    ("y1", "-1", "the bottom edge of the world window"),
    (ALPHA, "60", "the rotation angle in degrees, counter-clockwise"),
    ("S x", "1", "the x coordinate of the rotation centre S"),
    ("S y", "2", "the y coordinate of the rotation centre S"),
]

# Orca's own words as the focus moves between a button (browse mode) and a field (focus mode).
FOCUS_MODE, BROWSE_MODE = r"Focus mode", r"Browse mode"
UNSELECTED = "Text unselected."
LOADING = "Loading.  Please wait."

# The default scene, as the announcement and the picture's description say it.
DRAWN = r"Drawn\. A{0} \(1\.86603, 1\.5\), B{0} \(3, 5\.4641\), C{0} \(4\.23205, 3\.59808\)\.".format(PRIME)
PICTURE = (r"Drawn: triangle ABC turned 60 degrees about S \(1, 2\) to A{0} \(1\.86603, 1\.5\), "
           r"B{0} \(3, 5\.4641\), C{0} \(4\.23205, 3\.59808\)\.".format(PRIME))

PICTURE_FOCUSED = (r"leaving region\.", r"region Drawing", r"Drawing image\.", PICTURE, BROWSE_MODE)
BACK_TO_S_Y = (r"leaving region\.", r"region Control panel",
               *entry("S y", "2", "the y coordinate of the rotation centre S"), FOCUS_MODE)

COMMA = r"'7,5' is not a valid number\."
COMMA_PLACE = r"In x2, the right edge of the world window: write the number with a point, as 1\.5\."
EMPTY = r"'' is not a valid number\."
EMPTY_PLACE = r"In A x, the x of vertex A: the field is empty; write a number, as 1\.5\."


def steps_for(browser):
    """The student's keys and what Orca must say after each, in this browser."""
    firefox = browser == "firefox"
    steps = [
        Step([], r"Finished loading Kelvane\.", r"Page has 3 landmarks, 6 headings\.", deadline=orca_e2e.START_UP,
             passing=True, note="the page loaded"),
        Step(["Tab"], r"region Control panel", r"Start push button\.", note="onto Start"),
        # Start: the announcement in the live region, once, on the braille line too.
        Step(["space"], DRAWN, deadline=3, braille=r"\s*Drawn\. A{0} \(1\.86603, 1\.5\).*".format(PRIME), note="Start"),
        Step(["Tab"], *entry("A x", "1", "the x coordinate of vertex A"), FOCUS_MODE, note="onto A x"),
    ]
    # Every field on Tab, in the panel's Tab order, with its name, value and description.
    for number, words in enumerate(FIELDS):
        if words is None:
            steps.append(Step(["Tab"], r"Exit push button\.", BROWSE_MODE, note="onto Exit"))
        elif number == FIELDS.index(None) + 1:
            steps.append(Step(["Tab"], *entry(*words), FOCUS_MODE, note="onto " + words[0]))
        else:
            steps.append(Step(["Tab"], *entry(*words), note="onto " + words[0]))
    steps += [
        # The picture as it takes the focus: an image named Drawing, with its description.
        # Firefox reports the description changed as the picture first takes the focus after
        # the Start that changed it, and Orca says it again; not on the next visit.
        Step(["Tab"], *PICTURE_FOCUSED, *((PICTURE,) if firefox else ()), note="to the picture"),
        Step(["shift+Tab"], *BACK_TO_S_Y, note="back to S y"),
        Step(["Tab"], *PICTURE_FOCUSED, note="to the picture again"),
        Step(["shift+Tab"], *BACK_TO_S_Y, note="back to S y again"),
        # A x emptied, then Start: the live region says where Start stopped, the box says its
        # text and second line once, OK has the focus. The arrow keys read the box line by
        # line, in speech and braille, and come back to OK.
        Step(["shift+Tab"] * 12, *entry("A x", "1", "the x coordinate of vertex A"), passing=True, note="back to A x"),
        Step(["ctrl+a", "BackSpace"], *((r"entire document selected",) if firefox else ()), r"Selection deleted\.",
             note="A x emptied"),
        Step(["shift+Tab"], r"Start push button\.", BROWSE_MODE, note="back to Start"),
        Step(["space"], r"Kelvane dialog " + EMPTY + r" " + EMPTY_PLACE, r"OK push button\.", r"Stopped: " + EMPTY,
             unordered=True, braille=r"OK push button", note="Start, a message"),
        Step(["Up"], EMPTY_PLACE, braille=EMPTY_PLACE, note="the second line"),
        Step(["Up"], EMPTY, braille=EMPTY, note="the message"),
        Step(["Down"], EMPTY_PLACE, braille=EMPTY_PLACE, note="the second line again"),
        Step(["Down"], r"OK push button\.", braille=r"OK push button", note="back to OK"),
        # Return closes the box; the focus is on the field at fault, said as such.
        Step(["Return"], r"main content", r"region Control panel", *entry("A x", "", "the x coordinate of vertex A"),
             FOCUS_MODE, braille=r"A x\s+\$l", note="the box closed"),
        # Leaving x2 changes y2, and the live region says so after the field the focus went to.
        Step(["type:1"], note="A x typed again"),
        Step(["Tab"] * 8, *entry("x2", "6", "the right edge of the world window"), passing=True, note="on to x2"),
        Step(["type:8"], note="x2 typed"),
        Step(["Tab"], *entry("y1", "-1", "the bottom edge of the world window"), r"y2 is now 8\.00\.",
             note="y2 follows x2"),
    ]
    if firefox:
        # The message as the focus leaves x2 is left out in Firefox: it reports the selection
        # of y1, which the focus reached before the page moved it on to OK, only after OK's
        # focus, and Orca at times takes that for the focus on y1 and reads y1 after the box.
        return steps
    steps += [
        # A message as the focus leaves x2: said once as OK takes the focus from y1, and the
        # focus back on x2 after it, its text as typed.
        Step(["shift+Tab"], *entry("x2", "8", "the right edge of the world window"), note="back to x2"),
        Step(["type:7,5"], note="x2 typed with a comma"),
        Step(["Tab"], r"Kelvane dialog " + COMMA + r" " + COMMA_PLACE, r"OK push button\.", BROWSE_MODE,
             braille=r"OK push button", note="leaving x2, a message"),
        Step(["Return"], r"main content", r"region Control panel",
             *entry("x2", "7,5", "the right edge of the world window"), FOCUS_MODE, braille=r"x2 7,5\s+\$l",
             note="the box closed, x2"),
    ]
    return steps


def word_limits(browser):
    """The words after Start at most 25, the picture's as it takes the focus at most about 45
    (in Firefox, which has its description said twice, 70)."""
    return {"Start": 25, "to the picture": 70 if browser == "firefox" else 45}


class PageSession(orca_e2e.OrcaSession):
    """The Orca test's desktop, with a browser showing the page in place of the program."""

    def __init__(self, browser, url, output_dir):
        super().__init__(None, output_dir)
        self.browser = browser
        self.url = url
        self.desktop = orca_e2e.PrivateDesktop(output_dir, "orca_" + browser)
        self.profile = None

    def start_client(self):
        self.profile = tempfile.mkdtemp(prefix="kelvane-%s-" % self.browser)
        env = dict(self.env)
        if self.browser == "chromium":
            command = [BROWSERS["chromium"], "--force-renderer-accessibility", "--no-first-run",
                       "--no-default-browser-check", "--disable-gpu", "--disable-background-networking",
                       "--disable-component-update", "--disable-sync", "--password-store=basic",
                       "--window-position=0,0", "--window-size=1024,768", "--user-data-dir=" + self.profile]
            if os.geteuid() == 0:
                command.append("--no-sandbox")
        else:
            with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
                for name, value in FIREFOX_PREFS.items():
                    prefs.write("user_pref(%s, %s);\n" % (_js(name), _js(value)))
            command = [BROWSERS["firefox"], "--no-remote", "--new-instance", "--profile", self.profile,
                       "--width", "1024", "--height", "768"]
            env.update(GNOME_ACCESSIBILITY="1", MOZ_CRASHREPORTER_DISABLE="1")
        self.errors = open(os.path.join(self.output_dir, "e2e_orca_%s_stderr.txt" % self.browser), "w+b")
        self.kelvane = subprocess.Popen(command + [self.url], env=env, stdout=self.errors, stderr=subprocess.STDOUT,
                                        start_new_session=True, preexec_fn=e2e._die_with_parent)

    def new_utterances(self):
        """As the Orca test reads them, without Orca's words on a field's selection as the
        focus moves between fields ("Text unselected.", or the new field's value said again as
        "5", "selected"): they come or not, before or after the field, by the order in which
        the browser reports the old field's selection dropped and the new one's made; nor
        Orca's "Loading.  Please wait.", which it says after "Finished loading" at times, when
        it takes the two events out of order on a busy machine."""
        spoken = super().new_utterances()
        if spoken:  # the rest of a burst that the last read cut
            time.sleep(0.15)
            spoken += super().new_utterances()
        kept, i = [], 0
        while i < len(spoken):
            if spoken[i] in (UNSELECTED, LOADING):
                i += 1
            elif spoken[i + 1:i + 2] == ["selected"]:
                i += 2
            else:
                kept.append(spoken[i])
                i += 1
        return kept

    def __exit__(self, *exc):
        # The browser with its helper processes, then the desktop.
        orca_e2e.wm_e2e.end_group(self.kelvane)
        try:
            super().__exit__(*exc)
        finally:
            if self.profile:
                shutil.rmtree(self.profile, ignore_errors=True)
        return False


def _js(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    return '"%s"' % value.replace("\\", "\\\\").replace('"', '\\"')


def serve(site, log):
    """scripts/web-serve.py on a free port of 127.0.0.1; the process and the page's address."""
    server = subprocess.Popen([sys.executable, os.path.join(SOURCE_DIR, "scripts", "web-serve.py"), "--port", "0",
                               site], stdout=subprocess.PIPE, stderr=log, preexec_fn=e2e._die_with_parent)
    line = server.stdout.readline().decode()
    found = re.search(r"http://127\.0\.0\.1:\d+/", line)
    if not found:
        e2e.end_process(server)
        raise e2e.Failure("web-serve.py gave no address: %r" % line)
    return server, found.group(0)


def missing(browsers):
    """Why the test cannot run here, or None."""
    for tool in (orca_e2e.ORCA, shutil.which("Xvfb"), shutil.which("xdotool"), shutil.which("openbox"),
                 shutil.which("dbus-daemon"), shutil.which("unshare")):
        if not tool or not os.access(tool, os.X_OK):
            return "no %s" % (tool or "Xvfb, xdotool, openbox, dbus-daemon or unshare")
    for name in browsers:
        if not os.access(BROWSERS[name], os.X_OK):
            return "no %s at %s" % (name, BROWSERS[name])
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the built site, build-web/site")
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--browser", action="append", choices=sorted(BROWSERS))
    args = parser.parse_args()
    browsers = args.browser or ["chromium", "firefox"]
    reason = missing(browsers)
    if reason:
        print("SKIP page_orca: %s" % reason)
        return SKIPPED
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print("FAIL page_orca: no page in %s: run bash scripts/web.sh build first" % args.site, file=sys.stderr)
        return 1
    os.makedirs(args.output_dir, exist_ok=True)

    def body():
        with open(os.path.join(args.output_dir, "e2e_orca_page_server.txt"), "w+b") as log:
            server, url = serve(args.site, log)
            try:
                # Another Orca runs first, as on a developer's desktop; the test's must start
                # beside it, and leave it running.
                with orca_e2e.OtherOrca(args.output_dir) as other:
                    for browser in browsers:
                        with PageSession(browser, url, args.output_dir) as session:
                            try:
                                orca_e2e.case_orca(session, steps_for(browser), word_limits(browser),
                                                   "orca_" + browser)
                            except e2e.Failure as failure:
                                raise e2e.Failure("%s: %s" % (browser, failure)) from None
                        other.check_untouched()
            finally:
                e2e.end_process(server)

    return e2e.run_case("page_orca", body, CASE_DEADLINE)


if __name__ == "__main__":
    sys.exit(main())
