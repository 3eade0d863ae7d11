"""One loaded application per test class, with a helper that puts cells on
sheets and recalculates, for table-driven tests of the formula engine.

The same tables replay through the shipped server when
SARNET_FORMULA_SERVER names its program: cells go in by write_cells and
values come back by read_range, so a wrong function result fails a test of
the program users run, not only of the script under CPython. A test that
reaches into the application's globals (`g`, `app`) has no road through the
server and is skipped there; the tables (calc, check_table, check_close,
spill) all replay."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import App  # noqa: E402
from server_process import Server  # noqa: E402

DOC = os.environ.get("SARNET_APP_DOC", "")
SERVER = os.environ.get("SARNET_FORMULA_SERVER", "")


class _NoGlobals:
    # What `g` and `app` are in the server replay: no road in.
    def __get__(self, obj, owner=None):
        raise unittest.SkipTest("reads the application's globals: under CPython only")


class _BlankOrEmpty(str):
    # read_range answers "" for a blank and for an empty text alike; the
    # CPython run tells them apart (None and ""), the server cannot.
    def __eq__(self, other):
        return other is None or other == ""

    def __ne__(self, other):
        return not self.__eq__(other)

    __hash__ = str.__hash__


_BLANK = _BlankOrEmpty("")


class ServerBook:
    """The workbook of one shipped server, as the tables use it: cells
    written by sheet, cleared again by writing "" over every cell written."""

    def __init__(self, program):
        # The CPython run sees the tests' own home folder (INFO).
        self.server = Server(program, env={"HOME": os.environ.get("HOME", "/")})
        self.server.request("initialize", {})
        self.sheets = [s["name"] for s in self.server.call_ok("list_sheets", {})["sheets"]]
        self.written = {}

    def add_sheet(self, name):
        # No tool adds a sheet: a book of the server's own format with one
        # more sheet is opened instead (the cells written so far go).
        self.sheets.append(name)
        book = {"sheets": {}, "order": self.sheets, "cur": self.sheets[0]}
        with open(os.path.join(self.server.root, "sheets.sarnet"), "w", encoding="utf-8") as f:
            json.dump(book, f)
        self.server.call_ok("open_workbook", {"path": "sheets.sarnet"})
        self.written = {}

    def put(self, cells, sheet):
        sheet = sheet or self.sheets[0]
        if sheet not in self.sheets:
            self.add_sheet(sheet)
        texts = {k: "" if v is None else str(v) for k, v in cells.items()}
        self.server.call_ok("write_cells", {"cells": texts, "sheet": sheet})
        self.written.setdefault(sheet, set()).update(texts)

    def clear(self):
        for sheet, keys in self.written.items():
            if keys:
                self.server.call_ok("write_cells", {"cells": {k: "" for k in keys}, "sheet": sheet})
        self.written = {}

    def val(self, key, sheet):
        got = self.server.call_ok("read_range", {"range": key, "sheet": sheet or self.sheets[0]})
        v = got["values"][0][0]
        return _BLANK if v == "" else v

    def close(self):
        self.server.finish()


class FormulaCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if SERVER:
            cls.server_book = ServerBook(SERVER)
            return
        if not DOC:
            raise unittest.SkipTest("SARNET_APP_DOC is not set")
        cls.tmp = tempfile.TemporaryDirectory(prefix="sarnet-mcp-")
        cls.app = App(DOC, cls.tmp.name)
        cls.g = cls.app.g

    @classmethod
    def tearDownClass(cls):
        if SERVER:
            cls.server_book.close()
            return
        cls.tmp.cleanup()

    def setUp(self):
        self.clear()

    def clear(self):
        if SERVER:
            self.server_book.clear()
            return
        g = self.g
        g["_names"].clear()
        g["_tables"].clear()
        for s in g["_sheetnames"]:
            if s == g["_cur"]:
                g["_raw"].clear()
            elif s in g["_sheets"]:
                g["_sheets"][s]["raw"].clear()
                g["_sheets"][s].get("tables", {}).clear()

    def put(self, cells, sheet=None, calc=True):
        if SERVER:
            # The server recalculates after every write.
            self.server_book.put(cells, sheet)
            return
        g = self.g
        sheet = sheet or g["_cur"]
        if sheet == g["_cur"]:
            raw = g["_raw"]
        else:
            st = g["_sheets"].setdefault(sheet, g["_new_sheet"]())
            raw = st.setdefault("raw", {})
        for k, v in cells.items():
            if v is None:
                raw.pop(k, None)
            else:
                raw[k] = v
        if calc:
            g["recalc"]()

    def val(self, key, sheet=None):
        if SERVER:
            return self.server_book.val(key, sheet)
        g = self.g
        return g["_gval"].get((sheet or g["_cur"]) + "!" + key)

    def holds_value(self, key, sheet=None):
        """Whether a cell holds a value (an empty text too, under CPython;
        the server's answer cannot tell that from a blank)."""
        if SERVER:
            return self.server_book.val(key, sheet) is not _BLANK
        g = self.g
        return (sheet or g["_cur"]) + "!" + key in g["_gval"]

    def calc(self, formula, cells=None, others=None):
        """The value of one formula put in Z1 over the given cells (and the
        cells of other sheets, by sheet name)."""
        self.clear()
        for sheet, oc in (others or {}).items():
            self.put(oc, sheet=sheet, calc=False)
        c = dict(cells or {})
        c["Z1"] = formula
        self.put(c)
        return self.val("Z1")

    def check_table(self, table, cells=None, others=None):
        for formula, want in table:
            with self.subTest(formula=formula):
                got = self.calc(formula, cells, others)
                if isinstance(want, float) and isinstance(got, float):
                    self.assertAlmostEqual(got, want, places=9)
                else:
                    self.assertEqual(got, want)
                    self.assertEqual(type(got) is bool, type(want) is bool)

    def check_close(self, table, cells=None, rel=1e-9):
        """Like check_table, with numbers compared to a relative tolerance."""
        for formula, want in table:
            with self.subTest(formula=formula):
                got = self.calc(formula, cells)
                if isinstance(want, (int, float)) and not isinstance(want, bool) \
                        and isinstance(got, (int, float)) and not isinstance(got, bool):
                    self.assertLessEqual(abs(got - want), rel * max(abs(want), 1e-300) + 1e-300,
                                         "%r != %r" % (got, want))
                else:
                    self.assertEqual(got, want)
                    self.assertEqual(type(got) is bool, type(want) is bool)

    def spill(self, formula, rows, cols, cells=None):
        """The rows x cols block that a formula put in H1 spills into."""
        c = dict(cells or {})
        c["H1"] = formula
        self.clear()
        self.put(c)
        return [[self.val(_colname(7 + j) + str(1 + i)) for j in range(cols)] for i in range(rows)]


if SERVER:
    FormulaCase.g = _NoGlobals()
    FormulaCase.app = _NoGlobals()


def _colname(i):
    s = ""
    i += 1
    while i:
        i, r = divmod(i - 1, 26)
        s = chr(65 + r) + s
    return s

