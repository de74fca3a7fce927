#!/usr/bin/env python3
"""Puts the page together from src/web/ and the built core: the folder a school copies to its
web server, and the same page as one file that works when opened with file://.

    web-site.py --core FILE [--core FILE ...] --form FORM --out DIR

FORM is the folder where the build wrote the page's panel from the form table
(form-controls.html, form-controls.css, form.json: src/web/FormPage.cpp): the controls go into
index.html and their places and fonts into kelvane.css, each at the place marked there, and
form.json goes to DIR/form.json for the page's tests.
DIR/site/ gets the page (index.html, its style sheet and script) and the core's files, and
nothing else. DIR/kelvane.html is index.html with the style sheet and every script written
into it; its Content-Security-Policy then allows exactly those by their SHA-256 hashes, and
nothing from anywhere else (under file:// no origin can be trusted as 'self'). A script of
the page that index.html names but no --core gives, or a core file the page does not name,
is an error: the two folders must not drift apart.
"""

import argparse
import base64
import hashlib
import html
import os
import re
import shutil
import sys

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "web")
PAGE_FILES = ("index.html", "kelvane.css", "kelvane-page.js")

SCRIPT = re.compile(r'<script src="([^"]+)"></script>')
STYLE = re.compile(r'<link rel="stylesheet" href="([^"]+)">')
FORM_HTML = "<!--@form-controls@-->"
FORM_CSS = "/*@form-controls@*/"
CSP = re.compile(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">')


def digest(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


# Bytes as a JavaScript string of the characters U+0000 to U+00FF, one a byte: in the UTF-8
# file it gzips to little more than the bytes themselves (base64 costs a third more). Escaped:
# what ends the string or the line, the backslash, NUL (which HTML replaces) and "<" (which
# could end the script element).
BYTE_ESCAPES = {0: "\\x00", 10: "\\n", 13: "\\r", 34: '\\"', 60: "\\x3c", 92: "\\\\"}


def byte_string(data):
    return "".join(BYTE_ESCAPES.get(byte, chr(byte)) for byte in data)


def inline(text, closing):
    """The text made safe to stand inside its element: a closing tag in it would end the
    element early. In JavaScript and CSS, "<\\/" reads as "</" wherever it may stand."""
    return re.sub(r"</(%s)" % closing, r"<\\/\1", text, flags=re.IGNORECASE)


def single_file(page, files):
    scripts, styles = [], []

    def script(match):
        text = inline(files[match.group(1)], "script")
        scripts.append(digest(text))
        return "<script>%s</script>" % text

    # The core's WebAssembly module before the scripts, for the page to hand to the core
    # (nothing can be fetched under file://).
    wasm = [name for name in files if name.endswith(".wasm")]
    if wasm:
        module = "window.KelvaneCoreWasm = \"%s\";" % byte_string(files[wasm[0]])
        scripts.append(digest(module))
        first = SCRIPT.search(page)
        page = page[:first.start()] + "<script>%s</script>\n" % module + page[first.start():]

    def style(match):
        text = inline(files[match.group(1)], "style")
        styles.append(digest(text))
        return "<style>%s</style>" % text

    page = STYLE.sub(style, SCRIPT.sub(script, page))
    policy = ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; img-src blob: data:; "
              "base-uri 'none'; form-action 'none'" % (" ".join(scripts), " ".join(styles)))
    page, count = CSP.subn('<meta http-equiv="Content-Security-Policy" content="%s">' % html.escape(policy, quote=False), page)
    if count != 1:
        raise SystemExit("web-site.py: index.html has no Content-Security-Policy to replace")
    return page


def with_form(text, marker, fragment, name):
    """The text with the form's fragment at its one marked place."""
    if text.count(marker) != 1:
        raise SystemExit("web-site.py: %s must mark the form's place once with %s" % (name, marker))
    return text.replace(marker, fragment.rstrip("\n"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--core", action="append", required=True, help="a file of the built core")
    parser.add_argument("--form", required=True, help="the folder of the panel made from the form table")
    parser.add_argument("--out", required=True, help="the build folder (build-web)")
    args = parser.parse_args()

    def read(folder, name):
        with open(os.path.join(folder, name), encoding="utf-8") as file:
            return file.read()

    page = with_form(read(SOURCE, "index.html"), FORM_HTML, read(args.form, "form-controls.html"), "index.html")
    files = {}
    for name in PAGE_FILES[1:]:
        files[name] = read(SOURCE, name)
    files["kelvane.css"] = with_form(files["kelvane.css"], FORM_CSS, read(args.form, "form-controls.css"), "kelvane.css")
    cores = {os.path.basename(path): path for path in args.core}
    named = set(SCRIPT.findall(page)) | set(STYLE.findall(page))
    missing = named - set(files) - set(cores)
    if missing:
        raise SystemExit("web-site.py: index.html names %s, which no --core gives" % ", ".join(sorted(missing)))
    for name, path in cores.items():
        if name.endswith(".js"):
            if name not in named:
                raise SystemExit("web-site.py: the page does not load the core's %s" % name)
            with open(path, encoding="utf-8") as file:
                files[name] = file.read()
        elif name.endswith(".wasm"):
            with open(path, "rb") as file:
                files[name] = file.read()
        else:
            raise SystemExit("web-site.py: %s is neither a script nor a WebAssembly module" % name)
    if sum(name.endswith(".wasm") for name in files) > 1:
        raise SystemExit("web-site.py: more than one WebAssembly module")

    site = os.path.join(args.out, "site")
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as file:
        file.write(page)
    for name in PAGE_FILES[1:]:
        with open(os.path.join(site, name), "w", encoding="utf-8") as file:
            file.write(files[name])
    for name, path in cores.items():
        shutil.copy(path, os.path.join(site, name))
    shutil.copy(os.path.join(args.form, "form.json"), os.path.join(args.out, "form.json"))

    single = os.path.join(args.out, "kelvane.html")
    with open(single + ".tmp", "w", encoding="utf-8") as file:
        file.write(single_file(page, files))
    os.replace(single + ".tmp", single)
    return 0


if __name__ == "__main__":
    sys.exit(main())
