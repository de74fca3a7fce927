#!/usr/bin/env python3
"""End-to-end tests of the real kelvane program under Xvfb, driven as a user drives it.

Each run starts its own X server (24-bit screen, a free display picked by the server), starts
the program on it, types into the control panel and clicks its buttons with xdotool, captures
the drawing window with ImageMagick's import and compares pixels. The server and the program
are always ended at the end, also on a failure, a timeout or a signal; both also die with
this driver (parent-death signal), so nothing is left behind.

    kelvane_e2e.py --program PATH --output-dir DIR [--render PATH] CASE
    CASE: start_and_exit | closing_windows | default_scene | edited_scene | rendered_scenes

Standard library only. The expected pixels of a scene come from a small reference rasteriser
below, fed with the pixel end points that the world-to-pixel mapping gives: an independent
model of the raster figures and the mapping, written from their rules, not from the program's
code. rendered_scenes checks the window against the picture library itself instead: every
scene the end-to-end tests play must show exactly the picture that kelvane-render makes from
the same field texts.
"""

import argparse
import ctypes
import ctypes.util
import math
import os
import re
import select
import signal
import struct
import subprocess
import sys
import time
import zlib
from fractions import Fraction

COMMAND_TIMEOUT = 15  # seconds for one helper command (xdotool, import, xwininfo)
CASE_DEADLINE = 100  # seconds for a whole case; CTest's own timeout is larger

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def project_setting(name):
    """The values of set(NAME ...) in the top-level CMakeLists.txt, where the application's ID
    and the windows' positions are defined."""
    with open(os.path.join(SOURCE_DIR, "CMakeLists.txt"), encoding="utf-8") as cmake:
        match = re.search(r"^set\(%s ([^)]*)\)" % re.escape(name), cmake.read(), re.MULTILINE)
    if not match:
        raise SystemExit("no set(%s ...) in CMakeLists.txt" % name)
    return match.group(1).split()


APP_ID = project_setting("KELVANE_APP_ID")[0]
DESKTOP_ENTRY = os.path.join(SOURCE_DIR, "data", APP_ID + ".desktop.in")
# The top-left corners that start-up gives the windows (the client areas without a window
# manager, the outer frames under one).
PANEL_AT = tuple(int(v) for v in project_setting("KELVANE_PANEL_POSITION"))
DRAWING_AT = tuple(int(v) for v in project_setting("KELVANE_DRAWING_POSITION"))
PANEL_CAPTION = "Control panel"
DRAW_CAPTION = "Kelvane"
SIZE = 500  # the drawing surface, W = H

WHITE = (255, 255, 255)
RED = (255, 0, 0)
TEAL = (0, 160, 160)
BLUE = (0, 0, 200)
PURPLE = (160, 0, 160)

# Client rectangles (left, top, width, height) of the panel's controls.
START_BUTTON = (7, 13, 59, 27)
EXIT_BUTTON = (72, 13, 59, 27)
FIELDS = {
    "EditA1": (169, 52, 40, 21),
    "EditA2": (221, 52, 40, 21),
    "EditB1": (169, 78, 40, 21),
    "EditB2": (221, 78, 40, 21),
    "EditC1": (169, 104, 40, 21),
    "EditC2": (221, 104, 40, 21),
    "EditX1": (33, 78, 39, 21),
    "EditX2": (85, 78, 39, 21),
    "EditY1": (33, 104, 39, 21),
    "EditAlfa": (85, 163, 39, 21),
    "EditS1": (169, 163, 40, 21),
    "EditS2": (221, 163, 40, 21),
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ----------------------------------------------------------------------------------------
# Processes: the X server and the program, both ended by pid in every case.

def _die_with_parent():
    libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def start_program(program, env, errors_path):
    """Starts the program, its standard error kept in errors_path (returned open, to be read
    back), killed if the test dies first."""
    errors = open(errors_path, "w+b")
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=errors,
                               preexec_fn=_die_with_parent)
    return process, errors


def end_process(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=5)


def start_x_server(screen="1024x768x24"):
    """Starts Xvfb on a display it picks itself; returns (process, display name)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,),
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        preexec_fn=_die_with_parent,
    )
    os.close(write_end)
    try:
        number = b""
        deadline = time.monotonic() + COMMAND_TIMEOUT
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            check(remaining > 0, "Xvfb did not report its display")
            ready, _, _ = select.select([read_end], [], [], remaining)
            if ready:
                chunk = os.read(read_end, 16)
                check(chunk, "Xvfb ended before it reported its display")
                number += chunk
    except BaseException:
        end_process(server)
        raise
    finally:
        os.close(read_end)
    return server, ":" + number.decode().strip()


class Session:
    """One X server with the program running on it."""

    def __init__(self, program, output_dir, name):
        self.program = program
        self.output_dir = output_dir
        self.name = name
        self.server = None
        self.kelvane = None
        self.env = None
        self.errors = None

    def __enter__(self):
        self.server, display = start_x_server()
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        self.env.pop("XAUTHORITY", None)
        os.makedirs(self.output_dir, exist_ok=True)
        self.kelvane, self.errors = start_program(
            self.program, self.env, os.path.join(self.output_dir, "e2e_%s_stderr.txt" % self.name))
        return self

    def __exit__(self, *exc):
        end_process(self.kelvane)
        end_process(self.server)
        if self.errors:
            self.errors.close()
        return False

    def run(self, *command):
        result = subprocess.run(command, env=self.env, capture_output=True, timeout=COMMAND_TIMEOUT)
        return result

    def xdotool(self, *args):
        result = self.run("xdotool", *args)
        check(result.returncode == 0, "xdotool %s failed: %s" % (" ".join(args), result.stderr.decode().strip()))
        return result.stdout.decode()

    def program_ended(self, timeout):
        try:
            self.kelvane.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def program_errors(self):
        self.errors.flush()
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace").strip()

    # Windows ----------------------------------------------------------------------------

    def visible_windows(self, caption):
        result = self.run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(caption))
        return [int(w) for w in result.stdout.split()]

    def wait_for_window(self, caption, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            check(self.kelvane.poll() is None, "kelvane ended early (%s): %s"
                  % (self.kelvane.returncode, self.program_errors()))
            windows = self.visible_windows(caption)
            if len(windows) == 1:
                return windows[0]
            check(len(windows) < 2, "more than one visible window named %r" % caption)
            time.sleep(0.1)
        raise Failure("no visible window named %r within %s s" % (caption, timeout))

    def wait_until_hidden(self, caption, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.visible_windows(caption):
                return
            time.sleep(0.1)
        raise Failure("the window %r is still shown" % caption)

    def geometry(self, window):
        """(left, top, width, height) of the window on the screen."""
        result = self.run("xwininfo", "-id", str(window))
        check(result.returncode == 0, "xwininfo failed: %s" % result.stderr.decode().strip())
        text = result.stdout.decode()

        def field(label):
            match = re.search(r"^\s*%s:\s*(-?\d+)" % re.escape(label), text, re.MULTILINE)
            check(match, "xwininfo gave no %r" % label)
            return int(match.group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    def click(self, window, rectangle):
        """A left click in the middle of a control given by its client rectangle."""
        left, top, width, height = rectangle
        self.xdotool("mousemove", "--window", str(window), str(left + width // 2), str(top + height // 2),
                     "click", "1")
        time.sleep(0.15)

    def type_into(self, window, field, text):
        """Clicks into the field, selects all its text and types the new text."""
        self.click(window, FIELDS[field])
        self.xdotool("key", "--clearmodifiers", "ctrl+a")
        self.xdotool("type", "--delay", "30", "--", text)

    def send_close_request(self, window):
        """What a window manager sends when the user closes a window: WM_DELETE_WINDOW."""
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        check(display, "cannot open the display %s" % self.env["DISPLAY"])
        try:
            event = Event()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            event.xclient.data[1] = 0  # CurrentTime
            check(x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)), "XSendEvent failed")
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)

    # Pictures ---------------------------------------------------------------------------

    def capture(self, window):
        """The window's pixels as a Picture."""
        result = self.run("import", "-window", str(window), "-depth", "8", "ppm:-")
        check(result.returncode == 0, "import failed: %s" % result.stderr.decode().strip())
        return Picture.from_ppm(result.stdout)

    def wait_for_picture(self, window, colour, timeout=10):
        """Captures until the picture shows `colour` and two captures in a row agree."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            picture = self.capture(window)
            if picture.count(colour) and last is not None and picture.pixels == last.pixels:
                return picture
            last = picture
            time.sleep(0.2)
        if last is not None:
            self.save(last, "timeout")
        raise Failure("the drawing window showed no finished picture with %s within %s s" % (colour, timeout))

    def save(self, picture, suffix):
        os.makedirs(self.output_dir, exist_ok=True)
        path = os.path.join(self.output_dir, "e2e_%s_%s.ppm" % (self.name, suffix))
        picture.save_ppm(path)
        return path


class Picture:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # bytes, R G B per pixel, rows top-down

    @staticmethod
    def from_ppm(data):
        tokens = []
        position = 0
        while len(tokens) < 4:  # magic, width, height, maximum
            while data[position:position + 1].isspace():
                position += 1
            if data[position:position + 1] == b"#":
                position = data.index(b"\n", position)
                continue
            end = position
            while not data[end:end + 1].isspace():
                end += 1
            tokens.append(data[position:end])
            position = end
        position += 1  # the single blank after the maximum
        check(tokens[0] == b"P6" and tokens[3] == b"255", "not an 8-bit binary PPM: %r" % tokens)
        width, height = int(tokens[1]), int(tokens[2])
        pixels = data[position:position + 3 * width * height]
        check(len(pixels) == 3 * width * height, "short PPM")
        return Picture(width, height, pixels)

    @staticmethod
    def from_png(data):
        """An 8-bit RGB or RGBA PNG without interlacing, as kelvane-render writes it."""
        check(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
        position, header, compressed = 8, None, []
        while position < len(data):
            length, kind = struct.unpack(">I4s", data[position:position + 8])
            body = data[position + 8:position + 8 + length]
            check(zlib.crc32(kind + body) == struct.unpack(">I", data[position + 8 + length:position + 12 + length])[0],
                  "a PNG chunk's CRC is wrong")
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                compressed.append(body)
            elif kind == b"IEND":
                break
            position += 12 + length
        check(header is not None, "a PNG without its header")
        width, height, depth, colour_type, _, _, interlace = header
        check(depth == 8 and colour_type in (2, 6) and interlace == 0, "not an 8-bit RGB PNG: %s" % (header,))
        channels = 3 if colour_type == 2 else 4
        raw = zlib.decompress(b"".join(compressed))
        stride = channels * width
        rows, previous = [], bytearray(stride)
        for y in range(height):
            kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up, corner = previous[i], previous[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 255
                elif kind == 2:
                    line[i] = (line[i] + up) & 255
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 255
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
                else:
                    check(kind == 0, "a PNG row with the unknown filter %d" % kind)
            rows.append(bytes(line) if channels == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
            previous = line
        return Picture(width, height, b"".join(rows))

    def save_ppm(self, path):
        with open(path, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            out.write(self.pixels)

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def of_colour(self, colour):
        wanted = bytes(colour)
        found = set()
        start = self.pixels.find(wanted)
        while start >= 0:
            if start % 3 == 0:
                index = start // 3
                found.add((index % self.width, index // self.width))
            start = self.pixels.find(wanted, start + 1)
        return found

    def count(self, colour):
        return len(self.of_colour(colour))


# ----------------------------------------------------------------------------------------
# The reference: the program's mapping in exact rational arithmetic with its rounding points,
# and the line rule, so that the expected pixels do not come from the program itself.

def round_to_bits(value, bits):
    """Nearest binary floating-point number with `bits` significant bits, ties to even."""
    value = Fraction(value)
    if value == 0:
        return value
    sign = -1 if value < 0 else 1
    magnitude = abs(value)
    exponent = math.floor(math.log2(magnitude))
    while Fraction(2) ** exponent > magnitude:
        exponent -= 1
    while Fraction(2) ** (exponent + 1) <= magnitude:
        exponent += 1
    unit = Fraction(2) ** (exponent - bits + 1)
    quotient = magnitude / unit
    whole = math.floor(quotient)
    rest = quotient - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return sign * whole * unit


def extended(value):
    return round_to_bits(value, 64)


def double(value):
    return round_to_bits(value, 53)


def round_half_even(value):
    whole = math.floor(value)
    rest = value - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return int(whole)


class Mapping:
    """SetWindow, PixelX and PixelY for a 500 x 500 surface."""

    def __init__(self, x1, x2, y1, y2):
        x1, x2, y1, y2 = (Fraction(v) for v in (x1, x2, y1, y2))
        self.scale_x = double(extended(SIZE / extended(x2 - x1)))
        self.scale_y = double(extended(SIZE / extended(y2 - y1)))
        self.offset_x = double(extended(-x1 * self.scale_x))
        self.offset_y = double(extended(y2 * self.scale_y))

    def exact_x(self, x):
        return extended(extended(self.scale_x * Fraction(x)) + self.offset_x)

    def exact_y(self, y):
        return extended(self.offset_y - extended(self.scale_y * Fraction(y)))

    def pixel(self, point):
        return (round_half_even(self.exact_x(point[0])), round_half_even(self.exact_y(point[1])))

    def pixel_of_computed(self, point):
        """For a point known only to a few units in the last place (the rotated vertices):
        refuses a coordinate so near a rounding tie that those units could decide it."""
        result = []
        for value in (self.exact_x(point[0]), self.exact_y(point[1])):
            distance = abs(value - math.floor(value) - Fraction(1, 2))
            check(distance > Fraction(1, 10 ** 6), "the scene puts a rotated vertex at a rounding tie: "
                  "choose other values")
            result.append(round_half_even(value))
        return tuple(result)


def raster_line(p1, p2):
    """The pixels of one line: nothing when an end is off the surface; left to right; the
    decision value e = 2b - a, the minor coordinate moving when e > 0."""
    inside = lambda p: 0 <= p[0] < SIZE and 0 <= p[1] < SIZE
    if not (inside(p1) and inside(p2)):
        return []
    (x1, y1), (x2, y2) = (p2, p1) if p2[0] < p1[0] else (p1, p2)
    dx, dy = x2 - x1, y2 - y1
    step_y = 1 if dy > 0 else -1
    pixels = [(x1, y1)]
    if dx == 0 or dy == 0 or dx == abs(dy):
        steps = max(dx, abs(dy))
        for k in range(1, steps + 1):
            pixels.append((x1 + (k if dx else 0), y1 + (step_y * k if dy else 0)))
    elif abs(dy) > dx:  # steep: y drives
        a, b = abs(dy), dx
        e, x, y = 2 * b - a, x1, y1
        while y != y2:
            y += step_y
            if e > 0:
                x += 1
                e += 2 * (b - a)
            else:
                e += 2 * b
            pixels.append((x, y))
    else:  # shallow: x drives
        a, b = dx, abs(dy)
        e, x, y = 2 * b - a, x1, y1
        while x != x2:
            x += 1
            if e > 0:
                y += step_y
                e += 2 * (b - a)
            else:
                e += 2 * b
            pixels.append((x, y))
    return pixels


def float48(value):
    """Rounding into the 6-byte real: 40 significant bits, a tie away from zero."""
    value = Fraction(value)
    if value == 0:
        return value
    sign = -1 if value < 0 else 1
    magnitude = abs(value)
    exponent = 0
    while Fraction(2) ** exponent > magnitude:
        exponent -= 1
    while Fraction(2) ** (exponent + 1) <= magnitude:
        exponent += 1
    unit = Fraction(2) ** (exponent - 39)
    whole = math.floor(magnitude / unit + Fraction(1, 2))
    return sign * whole * unit


PI_EXTENDED = extended(Fraction("3.14159265358979323846264338327950288419716939937510"))
ONE_OVER_180 = extended(Fraction(1, 180))


def rotated(point, centre, degrees):
    """The vertex turned about the centre, as the program computes it up to the last bits:
    the angle a Float48 of (degrees * pi) * (1/180)."""
    angle = float(float48(extended(extended(float48(degrees) * PI_EXTENDED) * ONE_OVER_180)))
    c, s = math.cos(angle), math.sin(angle)
    dx, dy = point[0] - centre[0], point[1] - centre[1]
    return (centre[0] + dx * c - dy * s, centre[1] + dx * s + dy * c)


class Scene:
    def __init__(self, a, b, c, x1, x2, y1, y2, alpha, s):
        self.a, self.b, self.c = a, b, c
        self.x1, self.x2, self.y1, self.y2 = x1, x2, y1, y2
        self.alpha, self.s = alpha, s

    def fields(self):
        """What to type, field by field; x2 last, so that clicking Start is what leaves it."""
        text = lambda v: repr(v) if isinstance(v, float) else str(v)
        return [("EditA1", text(self.a[0])), ("EditA2", text(self.a[1])), ("EditB1", text(self.b[0])),
                ("EditB2", text(self.b[1])), ("EditC1", text(self.c[0])), ("EditC2", text(self.c[1])),
                ("EditAlfa", text(self.alpha)), ("EditS1", text(self.s[0])), ("EditS2", text(self.s[1])),
                ("EditX1", text(self.x1)), ("EditY1", text(self.y1)), ("EditX2", text(self.x2))]

    def texts(self):
        """The thirteen field texts that the Start reads, in its order, once the scene was
        typed: y2 as the coupling left it, which reads back to the same number."""
        text = lambda v: repr(v) if isinstance(v, float) else str(v)
        values = (self.a[0], self.a[1], self.b[0], self.b[1], self.c[0], self.c[1], self.x1, self.x2, self.y1, self.y2,
                  self.alpha, self.s[0], self.s[1])
        return [text(v) for v in values]

    def mapping(self):
        return Mapping(self.x1, self.x2, self.y1, self.y2)

    def pixel_points(self):
        m = self.mapping()
        triangle = [m.pixel(p) for p in (self.a, self.b, self.c)]
        turned = [m.pixel_of_computed(rotated(p, self.s, self.alpha)) for p in (self.a, self.b, self.c)]
        return triangle, m.pixel(self.s), turned

    def expected_colours(self):
        """pixel -> colour of the raster figures, drawn in the program's order: the teal
        triangle, the blue cross at S (arms of 5), the purple triangle over both."""
        triangle, centre, turned = self.pixel_points()
        colours = {}

        def outline(points, colour):
            for p, q in ((points[0], points[1]), (points[1], points[2]), (points[2], points[0])):
                for pixel in raster_line(p, q):
                    colours[pixel] = colour

        outline(triangle, TEAL)
        n, (px, py) = 5, centre
        if n <= px < SIZE - n and n <= py < SIZE - n:
            for pixel in raster_line((px - n, py), (px + n, py)) + raster_line((px, py - n), (px, py + n)):
                colours[pixel] = BLUE
        outline(turned, PURPLE)
        return colours


DEFAULT_SCENE = Scene(a=(1, 1), b=(5, 2), c=(4, 0), x1=-1, x2=6, y1=-1, y2=6, alpha=60, s=(1, 2))
# Every value changed; x2 and y1 together give y2 = -3 + (4 - -3) = 4, so the picture is right
# only if leaving x2 by clicking Start ran the coupling before the Start command.
EDITED_SCENE = Scene(a=(0, 0), b=(3, 1), c=(1, 3), x1=-3, x2=4, y1=-3, y2=4, alpha=90, s=(1, -1))
# Window -0.02 ... 0.05, so the ticks are -2 ... 4 times 10^-2 (desktop_e2e.py plays it too).
EXPONENT_SCENE = Scene(a=(0.01, 0.01), b=(0.04, 0.02), c=(0.03, 0.0), x1=-0.02, x2=0.05, y1=-0.02, y2=0.05,
                       alpha=30, s=(0.01, 0.02))
# Every scene the end-to-end tests play.
PLAYED_SCENES = {"default": DEFAULT_SCENE, "edited": EDITED_SCENE, "exponent": EXPONENT_SCENE}


def render(renderer, texts, output_dir, name):
    """kelvane-render's picture of the texts: (exit status, what it printed, Picture)."""
    os.makedirs(output_dir, exist_ok=True)
    path = os.path.join(output_dir, "e2e_render_%s.png" % name)
    result = subprocess.run([renderer, path], input="".join(t + "\n" for t in texts).encode(), capture_output=True,
                            timeout=COMMAND_TIMEOUT)
    check(result.returncode in (0, 1), "kelvane-render failed (%d): %s" % (result.returncode,
                                                                          result.stderr.decode().strip()))
    with open(path, "rb") as png:
        return result.returncode, result.stdout.decode(), Picture.from_png(png.read())


# ----------------------------------------------------------------------------------------
# The cases.

def start_windows(session):
    panel = session.wait_for_window(PANEL_CAPTION)
    drawing = session.wait_for_window(DRAW_CAPTION)
    return panel, drawing


def check_start_up(session, panel, drawing):
    left, top, _, _ = session.geometry(panel)
    check((left, top) == PANEL_AT, "the control panel is at (%d, %d), not %s" % (left, top, PANEL_AT))
    geometry = session.geometry(drawing)
    check(geometry == DRAWING_AT + (SIZE, SIZE), "the drawing window is at %s, not %s 500 x 500" % (geometry, DRAWING_AT))

    check_desktop_match(session, panel)
    check_desktop_match(session, drawing)

    picture = session.capture(drawing)
    check((picture.width, picture.height) == (SIZE, SIZE), "captured %d x %d" % (picture.width, picture.height))
    white = picture.count(WHITE)
    if white != SIZE * SIZE:
        raise Failure("the surface is not all white at start-up (%d other pixels): %s"
                      % (SIZE * SIZE - white, session.save(picture, "start")))


def check_desktop_match(session, window):
    """The window's WM_CLASS is the desktop entry's StartupWMClass, and it carries an icon."""
    with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
        match = re.search(r"^StartupWMClass=(.*)$", entry.read(), re.MULTILINE)
    check(match, "the desktop entry has no StartupWMClass")
    result = session.run("xprop", "-id", str(window), "WM_CLASS", "_NET_WM_ICON")
    check(result.returncode == 0, "xprop failed: %s" % result.stderr.decode().strip())
    text = result.stdout.decode(errors="replace")
    wm_class = re.search(r'^WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"', text, re.MULTILINE)
    check(wm_class, "window %d has no WM_CLASS" % window)
    check(wm_class.group(2) == match.group(1),
          "WM_CLASS is %r, the desktop entry's StartupWMClass %r" % (wm_class.group(2), match.group(1)))
    check("_NET_WM_ICON(CARDINAL) = " in text and "Icon (48 x 48)" in text, "window %d shows no icon" % window)


def case_start_and_exit(session):
    panel, drawing = start_windows(session)
    check_start_up(session, panel, drawing)

    session.click(panel, EXIT_BUTTON)
    check(session.program_ended(10), "kelvane still runs after Exit")
    check(session.kelvane.returncode == 0, "Exit ended kelvane with code %s" % session.kelvane.returncode)


def case_closing_windows(session):
    panel, drawing = start_windows(session)

    session.send_close_request(panel)
    session.wait_until_hidden(PANEL_CAPTION)
    check(not session.program_ended(1.5), "closing the control panel ended kelvane (code %s)"
          % session.kelvane.returncode)
    check(session.visible_windows(DRAW_CAPTION) == [drawing], "closing the control panel hid the drawing window")

    session.send_close_request(drawing)
    check(session.program_ended(10), "kelvane still runs after its drawing window was closed")
    check(session.kelvane.returncode == 0, "closing the drawing window ended kelvane with code %s"
          % session.kelvane.returncode)


def check_scene(session, scene, name):
    panel, drawing = start_windows(session)
    for field, text in scene.fields():
        session.type_into(panel, field, text)
    session.click(panel, START_BUTTON)  # leaves x2: the coupling runs, then Start
    check_picture(session, session.wait_for_picture(drawing, PURPLE), scene, name)
    check(session.kelvane.poll() is None, "kelvane ended after Start")


def axis_lines(scene):
    """The pixels of both axis lines, as the canvas draws them with a one-pixel pen: the x axis
    on the row of y = 0 from the column of x1 towards that of x2, the y axis on the column of
    x = 0 from the row of y1 towards that of y2, each without its end pixel, on the surface."""
    m = scene.mapping()
    (column0, row0), (left, _), (right, _) = m.pixel((0, 0)), m.pixel((scene.x1, 0)), m.pixel((scene.x2, 0))
    bottom, top = m.pixel((0, scene.y1))[1], m.pixel((0, scene.y2))[1]
    pixels = {(x, row0) for x in range(max(left, 0), min(right, SIZE))} if 0 <= row0 < SIZE else set()
    if 0 <= column0 < SIZE:
        pixels |= {(column0, y) for y in range(max(top + 1, 0), min(bottom + 1, SIZE))}
    return pixels


def check_picture(session, picture, scene, name):
    """The picture holds exactly the scene's raster figures, and both axis lines whole: red on
    every pixel of each line that no figure covers (the tick marks and labels are not checked
    here; the unit tests of the axes check them)."""
    expected = scene.expected_colours()
    problems = []
    for colour in (TEAL, BLUE, PURPLE):
        want = {p for p, c in expected.items() if c == colour}
        have = picture.of_colour(colour)
        if want != have:
            missing, extra = sorted(want - have), sorted(have - want)
            problems.append("%s: %d missing %s, %d extra %s" % (colour, len(missing), missing[:8], len(extra),
                                                                extra[:8]))
    lines = axis_lines(scene)
    not_red = sorted(p for p in lines - expected.keys() if picture.at(*p) != RED)
    if not lines or not_red:
        problems.append("axis lines: %d pixels, %d not red %s" % (len(lines), len(not_red), not_red[:8]))
    if problems:
        raise Failure("%s scene: %s; picture: %s" % (name, "; ".join(problems), session.save(picture, name)))


def case_default_scene(session):
    # The reference itself first: the default scene's pixel end points as worked out by hand.
    triangle, centre, _ = DEFAULT_SCENE.pixel_points()
    check(triangle == [(143, 357), (429, 286), (357, 429)] and centre == (143, 286),
          "the reference mapping is wrong: %s %s" % (triangle, centre))
    check(DEFAULT_SCENE.mapping().pixel((0, 0)) == (71, 429), "the reference puts the axes elsewhere")
    check_scene(session, DEFAULT_SCENE, "default")


def case_edited_scene(session):
    check_scene(session, EDITED_SCENE, "edited")


def case_rendered_scenes(session, renderer):
    """The window shows exactly kelvane-render's picture, scene after scene in one run."""
    check(renderer, "rendered_scenes needs --render")
    panel, drawing = start_windows(session)
    previous = None
    for name, scene in PLAYED_SCENES.items():
        if scene is not DEFAULT_SCENE:
            for field, text in scene.fields():
                session.type_into(panel, field, text)
        session.click(panel, START_BUTTON)
        shown = session.wait_for_picture(drawing, PURPLE)
        while previous is not None and shown.pixels == previous:  # the new scene not shown yet
            shown = session.wait_for_picture(drawing, PURPLE)
        previous = shown.pixels
        status, printed, rendered = render(renderer, scene.texts(), session.output_dir, name)
        check(status == 0, "kelvane-render stopped the %s scene: %s" % (name, printed.strip()))
        if (shown.width, shown.height, shown.pixels) != (rendered.width, rendered.height, rendered.pixels):
            differing = sum(1 for i in range(0, min(len(shown.pixels), len(rendered.pixels)), 3)
                            if shown.pixels[i:i + 3] != rendered.pixels[i:i + 3])
            raise Failure("the %s scene: the window differs from kelvane-render's picture in %d pixels: %s (rendered: %s)"
                          % (name, differing, session.save(shown, name), session.save(rendered, name + "_rendered")))
    check(session.kelvane.poll() is None, "kelvane ended while playing the scenes")


CASES = {
    "start_and_exit": case_start_and_exit,
    "closing_windows": case_closing_windows,
    "default_scene": case_default_scene,
    "edited_scene": case_edited_scene,
    "rendered_scenes": case_rendered_scenes,
}


def parse_arguments(cases=None):
    """The options every end-to-end script takes: the program, the output folder and, where
    the script has several, the case to run."""
    parser = argparse.ArgumentParser(description=sys.modules["__main__"].__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--render", help="kelvane-render, for the cases that compare with its pictures")
    if cases is not None:
        parser.add_argument("case", choices=sorted(cases))
    return parser.parse_args()


def run_case(name, body, deadline=CASE_DEADLINE):
    """Runs body() as the case `name`: a signal or the deadline ends it as a failure. Prints
    PASS or FAIL and returns the exit code."""

    def stop(signum, _frame):
        raise Failure("stopped by signal %d" % signum)

    def overdue(_signum, _frame):
        raise Failure("the case took longer than %d s" % deadline)

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, stop)
    signal.signal(signal.SIGALRM, overdue)
    signal.alarm(deadline)
    try:
        body()
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("FAIL %s: %s" % (name, failure), file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
    print("PASS %s" % name)
    return 0


def main():
    args = parse_arguments(CASES)

    def body():
        with Session(args.program, args.output_dir, args.case) as session:
            if args.case == "rendered_scenes":
                case_rendered_scenes(session, args.render)
            else:
                CASES[args.case](session)

    return run_case(args.case, body)


if __name__ == "__main__":
    sys.exit(main())
