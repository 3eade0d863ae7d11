"""One loaded application per test class, with a helper that puts cells on
sheets and recalculates, for table-driven tests of the formula engine."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import App  # noqa: E402

DOC = os.environ.get("SARNET_APP_DOC", "")


class FormulaCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not DOC:
            raise unittest.SkipTest("SARNET_APP_DOC is not set")
        cls.tmp = tempfile.TemporaryDirectory(prefix="sarnet-mcp-")
        cls.app = App(DOC, cls.tmp.name)
        cls.g = cls.app.g

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def setUp(self):
        self.clear()

    def clear(self):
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
        g = self.g
        return g["_gval"].get((sheet or g["_cur"]) + "!" + key)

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


def _colname(i):
    s = ""
    i += 1
    while i:
        i, r = divmod(i - 1, 26)
        s = chr(65 + r) + s
    return s

