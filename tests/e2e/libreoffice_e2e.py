#!/usr/bin/python3
"""End-to-end test of the worksheet: the program's copy pasted into LibreOffice, as a teacher does.

The real program under Xvfb: A x set to 1.125, Start, Ctrl+C on the picture. LibreOffice,
started in the same X display under de_DE.UTF-8, pastes the clipboard into Calc (the HTML
import's default options) and into Writer, and the clipboard's PNG into Calc; then "Copy
numbers" from the picture's menu, and LibreOffice under en_US.UTF-8 pastes into Calc again.
Calc must hold every number of the tables as a number cell with its value (A x stays 1.125 in
both locales, where a German Calc reads the text "1.125" as 1125), the captions, names and
marks as text, no merged cell, and M as a 3 x 3 block of numbers; Writer a table for each of
the HTML's, their numbers with their values, right-aligned; the pasted picture square, at the
physical size its PNG gives.

    libreoffice_e2e.py --program PATH --output-dir DIR

Debian's python3 with python3-uno drives LibreOffice; the locales are made with localedef
into a folder of the test's own (LOCPATH), so the machine's locale settings stay as they
are. Exits with 77 (skipped) where LibreOffice, its Python bridge or the locales' sources are
missing.
"""

import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # importing the helpers leaves nothing in the source tree
import kelvane_e2e as e2e  # noqa: E402
from kelvane_e2e import check, Failure  # noqa: E402

SKIP = 77
LOCALES = ("de_DE.UTF-8", "en_US.UTF-8")
A_X = "1.125"
# The resolution of the copied picture (PNG pHYs): 100 pixels per inch, 12.7 cm for 500 pixels.
PICTURE_SIZE_MM100 = 12700
# ParaAdjust's number for com.sun.star.style.ParagraphAdjust.RIGHT.
PARAGRAPH_RIGHT = 1
LIBREOFFICE_START = 90  # seconds for LibreOffice to answer on its pipe, on a loaded machine


def missing_requirement():
    """Why the test cannot run here, or None."""
    if not shutil.which("soffice"):
        return "LibreOffice (soffice) is not installed"
    try:
        import uno  # noqa: F401
    except ImportError:
        return "python3-uno is not installed"
    if not shutil.which("localedef") or not os.path.isdir("/usr/share/i18n/locales"):
        return "the locales' sources (package locales) are not installed"
    return None


def make_locales(folder):
    for name in LOCALES:
        language, charset = name.split(".")
        result = subprocess.run(["localedef", "-i", language, "-f", charset, os.path.join(folder, name)],
                                capture_output=True, timeout=120)
        # Exit code 1: made, with warnings.
        check(result.returncode in (0, 1) and os.path.isdir(os.path.join(folder, name)),
              "localedef %s failed: %s" % (name, result.stderr.decode().strip()))


class HtmlTables(html.parser.HTMLParser):
    """The copied HTML as Calc lays it out: `rows`, one for each paragraph and one for each
    table row, each a list of cells (text, value or None); and `tables`, each a list of rows of
    cells (text, value or None, attributes)."""

    def __init__(self, text):
        super().__init__()
        self.rows = []  # each a list of (text, value)
        self.tables = []  # each a list of rows of (text, value, attributes)
        self.cell = None
        self.paragraph = None
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        check(not ({"colspan", "rowspan"} & attributes.keys()), "a cell spans others: %s" % attributes)
        check(tag != "caption", "a caption inside a table")
        if tag == "table":
            self.tables.append([])
        elif tag == "tr":
            self.rows.append([])
            self.tables[-1].append([])
        elif tag in ("td", "th"):
            value = attributes.get("sdval")
            self.cell = ["", float(value) if value is not None else None, attributes]
        elif tag == "p":
            self.paragraph = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.rows[-1].append((self.cell[0], self.cell[1]))
            self.tables[-1][-1].append(tuple(self.cell))
            self.cell = None
        elif tag == "p":
            self.rows.append([(self.paragraph, None)])
            self.paragraph = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell[0] += data
        elif self.paragraph is not None:
            self.paragraph += data.strip("\n")


class LibreOffice:
    """LibreOffice in the session's X display under a locale, with a profile of its own,
    driven over UNO through a pipe."""

    def __init__(self, session, locale, folder):
        import uno

        self.session = session
        self.pipe = "kelvane_e2e_%d_%s" % (os.getpid(), locale.split(".")[0])
        env = dict(session.env, LC_ALL=locale, LANG=locale, LANGUAGE="", LOCPATH=os.path.join(folder, "locales"),
                   SAL_USE_VCLPLUGIN="gen")
        profile = os.path.join(folder, "profile-" + locale)
        self.process = subprocess.Popen(
            ["soffice", "-env:UserInstallation=file://" + profile, "--norestore", "--nologo", "--nodefault",
             "--nolockcheck", "--invisible", "--accept=pipe,name=%s;urp;" % self.pipe],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=e2e._die_with_parent)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + LIBREOFFICE_START
        while True:
            try:
                self.context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                check(self.process.poll() is None, "LibreOffice ended at start-up (code %s)" % self.process.returncode)
                check(time.monotonic() < deadline, "LibreOffice did not answer within %d s" % LIBREOFFICE_START)
                time.sleep(0.3)
        manager = self.context.ServiceManager
        self.desktop = manager.createInstanceWithContext("com.sun.star.frame.Desktop", self.context)
        self.dispatcher = manager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", self.context)
        self.clipboard = manager.createInstanceWithContext("com.sun.star.datatransfer.clipboard.SystemClipboard",
                                                           self.context)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass  # the bridge goes with the process
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            e2e.end_process(self.process)

    def new_document(self, kind):
        return self.desktop.loadComponentFromURL("private:factory/" + kind, "_blank", 0, ())

    def paste(self, document, only=None):
        """Pastes the clipboard into the document: as Ctrl+V does, or with `only` (a MIME type)
        its format alone, as Paste Special does. A dialog that the paste opens (Calc's import
        options for HTML) is answered with Return: its default options."""
        answering = threading.Event()

        def answer():
            while not answering.is_set():
                found = self.session.run("xdotool", "search", "--name", "^Import Options$").stdout.split()
                if found:
                    window = found[0].decode()
                    self.session.run("xdotool", "windowfocus", "--sync", window, "key", "--window", window, "Return")
                answering.wait(0.1)

        thread = threading.Thread(target=answer, daemon=True)
        thread.start()
        try:
            if only is None:
                frame = document.getCurrentController().getFrame()
                self.dispatcher.executeDispatch(frame, ".uno:Paste", "", 0, ())
            else:
                document.getCurrentController().insertTransferable(self.one_format(only))
        finally:
            answering.set()
            thread.join(5)

    def one_format(self, mime_type):
        """The clipboard's contents in one of its formats alone."""
        import unohelper
        from com.sun.star.datatransfer import XTransferable

        contents = self.clipboard.getContents()
        flavors = [f for f in contents.getTransferDataFlavors() if f.MimeType.split(";")[0] == mime_type]
        check(flavors, "LibreOffice sees no %s on the clipboard" % mime_type)

        class OneFormat(unohelper.Base, XTransferable):
            def getTransferData(self, flavor):
                return contents.getTransferData(flavors[0])

            def getTransferDataFlavors(self):
                return (flavors[0],)

            def isDataFlavorSupported(self, flavor):
                return flavor.MimeType == flavors[0].MimeType

        return OneFormat()


def check_calc(office, copied, locale, only=None):
    document = office.new_document("scalc")
    try:
        office.paste(document, only)
        sheet = document.Sheets.getByIndex(0)
        cursor = sheet.createCursor()
        cursor.gotoEndOfUsedArea(False)
        used = cursor.RangeAddress
        width = max(len(row) for row in copied.rows)
        check((used.EndRow + 1, used.EndColumn + 1) == (len(copied.rows), width),
              "%s: Calc filled %d rows and %d columns, the HTML has %d and %d"
              % (locale, used.EndRow + 1, used.EndColumn + 1, len(copied.rows), width))
        from com.sun.star.table.CellContentType import VALUE, TEXT, EMPTY
        numbers = 0
        for r, row in enumerate(copied.rows):
            for c in range(width):
                cell = sheet.getCellByPosition(c, r)
                where = "%s: cell %s%d" % (locale, chr(ord("A") + c), r + 1)
                check(not sheet.getCellRangeByPosition(c, r, c, r).getIsMerged(), where + " is merged")
                text, value = row[c] if c < len(row) else ("", None)
                if value is not None:
                    check(cell.Type == VALUE and cell.getValue() == value, "%s holds %r (%s), not the number %r"
                          % (where, cell.getString(), cell.Type.value, value))
                    numbers += 1
                elif text:
                    check(cell.Type == TEXT and cell.getString() == text,
                          "%s holds %r, not the text %r" % (where, cell.getString(), text))
                else:
                    check(cell.Type == EMPTY, "%s holds %r, not nothing" % (where, cell.getString()))
        # A x in the points' table, under the header's "x".
        check(sheet.getCellByPosition(2, 2).getValue() == 1.125, "%s: A x is %r" % (locale,
              sheet.getCellByPosition(2, 2).getString()))
        # M right after its caption: three rows of three numbers and nothing beside them.
        caption = next(r for r, row in enumerate(copied.rows) if row[0][0].startswith("M = "))
        for r in range(caption + 1, caption + 4):
            kinds = [sheet.getCellByPosition(c, r).Type for c in range(width)]
            check(kinds == [VALUE] * 3 + [EMPTY] * (width - 3), "%s: M's row %d is %s"
                  % (locale, r - caption, [k.value for k in kinds]))
        return numbers
    finally:
        document.close(True)


def check_calc_picture(office, locale):
    """Ctrl+V of the picture's copy: a spreadsheet takes one format of a paste, and Calc takes
    the picture."""
    document = office.new_document("scalc")
    try:
        office.paste(document)
        page = document.Sheets.getByIndex(0).DrawPage
        check(page.Count == 1, "%s: Calc holds %d shapes after pasting the picture" % (locale, page.Count))
        size = page.getByIndex(0).Size
        check(size.Width == size.Height, "%s: the picture pasted into Calc is %d x %d (1/100 mm), not square"
              % (locale, size.Width, size.Height))
        check(abs(size.Width - PICTURE_SIZE_MM100) <= 10, "%s: the picture pasted into Calc is %.2f cm wide, not %.2f"
              % (locale, size.Width / 1000, PICTURE_SIZE_MM100 / 1000))
    finally:
        document.close(True)


def check_writer(office, copied, locale, only=None):
    document = office.new_document("swriter")
    try:
        office.paste(document, only)
        tables = document.TextTables
        check(tables.Count == len(copied.tables), "%s: Writer holds %d tables, the HTML %d"
              % (locale, tables.Count, len(copied.tables)))
        # Writer names its tables Table1, Table2, ... in the order they came.
        for t, expected in enumerate(copied.tables):
            table = tables.getByName("Table%d" % (t + 1))
            rows, columns = table.Rows.Count, table.Columns.Count
            check((rows, columns) == (len(expected), len(expected[0])), "%s: Writer's table %d is %d x %d, not %d x %d"
                  % (locale, t + 1, rows, columns, len(expected), len(expected[0])))
            for r, row in enumerate(expected):
                for c, (text, value, _) in enumerate(row):
                    cell = table.getCellByPosition(c, r)
                    where = "%s: Writer's table %d, row %d, column %d" % (locale, t + 1, r + 1, c + 1)
                    if value is None:
                        check(cell.getString() == text, "%s holds %r, not %r" % (where, cell.getString(), text))
                        continue
                    check(cell.getValue() == value, "%s holds %r, not the number %r" % (where, cell.getString(), value))
                    adjust = cell.createEnumeration().nextElement().ParaAdjust
                    check(adjust == PARAGRAPH_RIGHT, "%s is not right-aligned (%s)" % (where, adjust))
    finally:
        document.close(True)


def case_worksheet(session, folder):
    panel, drawing = e2e.start_windows(session)
    session.type_into(panel, "EditA1", A_X)
    session.click(panel, e2e.START_BUTTON)
    session.wait_for_picture(drawing, e2e.PURPLE)
    session.xdotool("mousemove", "--window", str(drawing), "480", "20", "click", "1")
    time.sleep(0.3)
    session.xdotool("key", "ctrl+c")
    import picture_e2e
    picture_e2e.wait_for_targets(session, ["image/png", "UTF8_STRING", "text/html"])
    copied = HtmlTables(picture_e2e.clipboard(session, "text/html").decode("utf-8"))
    a_x = copied.tables[0][1][2] if copied.tables and len(copied.tables[0]) > 1 else None
    check(a_x and a_x[1] == 1.125, "the copied HTML gives A x as %r" % (a_x,))

    started = time.monotonic()
    office = LibreOffice(session, LOCALES[0], folder)
    try:
        check_calc_picture(office, LOCALES[0])
        numbers = check_calc(office, copied, LOCALES[0], only="text/html")
        check_writer(office, copied, LOCALES[0], only="text/html")
    finally:
        office.close()
    print("%s: %d number cells in Calc, the picture and Writer's tables, in %.1f s"
          % (LOCALES[0], numbers, time.monotonic() - started))

    # "Copy numbers" from the picture's menu: the same tables, without the picture. A click on a
    # white place of the picture first, as LibreOffice's windows had the activation.
    session.xdotool("mousemove", "--window", str(drawing), "480", "20", "click", "1")
    time.sleep(0.3)
    picture_e2e.choose_from_menu(session, "shift+F10", "Copy numbers")
    picture_e2e.wait_for_targets(session, ["UTF8_STRING", "text/html"], unwanted=["image/png"])
    started = time.monotonic()
    office = LibreOffice(session, LOCALES[1], folder)
    try:
        numbers = check_calc(office, copied, LOCALES[1])
    finally:
        office.close()
    print("%s: %d number cells in Calc, in %.1f s" % (LOCALES[1], numbers, time.monotonic() - started))


def main():
    args = e2e.parse_arguments()
    reason = missing_requirement()
    if reason:
        print("SKIP libreoffice: %s" % reason)
        return SKIP

    def body():
        with tempfile.TemporaryDirectory(prefix="kelvane-libreoffice-") as folder:
            os.mkdir(os.path.join(folder, "locales"))
            make_locales(os.path.join(folder, "locales"))
            with e2e.Session(args.program, args.output_dir, "libreoffice") as session:
                case_worksheet(session, folder)

    return e2e.run_case("libreoffice", body, deadline=400)


if __name__ == "__main__":
    sys.exit(main())
