"""The .sarnet file: writing through a temporary file, reading with rollback."""
import json
import os
import tempfile
import unittest

from apptest import DOC, AppCase
from harness import App


class BookFileCase(AppCase):
    def path(self, name):
        return os.path.join(self.tmp.name, name)

    def write_json(self, name, doc):
        p = self.path(name)
        with open(p, "w", encoding="utf-8") as f:
            f.write(doc if isinstance(doc, str) else json.dumps(doc))
        return p


class SaveTest(BookFileCase):
    def test_document_keys(self):
        g = self.g
        g["_raw"]["A1"] = "5"
        p = self.path("b.sarnet")
        self.assertEqual(g["_save"](p), "")
        with open(p, encoding="utf-8") as f:
            d = json.load(f)
        self.assertEqual(set(d), {"sheets", "cur", "order", "macros", "modules", "userforms",
                                  "pyfuncs", "pyfuncs_on", "hiddensheets", "bookprotect",
                                  "charts", "names", "pagesetup", "aicache", "solver", "dblinks"})
        self.assertEqual(d["sheets"]["Sheet1"]["raw"], {"A1": "5"})
        self.assertEqual(d["order"], ["Sheet1", "Sheet2", "Sheet3"])
        self.assertEqual(d["pagesetup"]["paper"], "A4")
        self.assertFalse(os.path.exists(p + ".tmp"))

    def test_autosave_keys(self):
        g = self.g
        p = self.path("a.autosave")
        g["_save"](p, True)
        with open(p, encoding="utf-8") as f:
            d = json.load(f)
        self.assertEqual((d["bookpath"], d["dirty"]), ("", False))

    def test_failures_leave_the_old_file(self):
        g = self.g
        p = self.write_json("keep.sarnet", {"raw": {"A1": "old"}})
        with open(p, "rb") as f:
            before = f.read()
        cases = [
            ("a value JSON cannot hold", lambda: g["_macros"].__setitem__("m", object())),
            ("an unwritable folder", lambda: None),
        ]
        for what, spoil in cases:
            with self.subTest(what):
                spoil()
                target = p if "value" in what else self.path("missing/x.sarnet")
                err = g["_save"](target)
                self.assertNotEqual(err, "")
                with open(p, "rb") as f:
                    self.assertEqual(f.read(), before)
                self.assertFalse(os.path.exists(target + ".tmp"))
                g["_macros"].clear()

    def test_empty_path(self):
        self.assertEqual(self.g["_save"](""), "no file name")


class OpenTest(BookFileCase):
    def test_round_trip(self):
        g = self.g
        g["_raw"]["A1"] = "5"
        g["_switch"]("Sheet2")
        g["_raw"]["B2"] = "=Sheet1!A1*2"
        g["_names"]["Top"] = "A1"
        g["_hidden_sheets"].add("Sheet3")
        p = self.path("r.sarnet")
        self.assertEqual(g["_save"](p), "")
        with tempfile.TemporaryDirectory(prefix="sarnet-mcp-") as work:
            g = App(DOC, work).g  # a new session opens the file
            self.assertIs(g["_open"](p), True)
            g["recalc"]()
            self.assertEqual(g["_cur"], "Sheet2")
            self.assertEqual(g["_val"]["B2"], 10)
            self.assertEqual(g["_names"], {"Top": "A1"})
            self.assertEqual(g["_hidden_sheets"], {"Sheet3"})
            self.assertEqual(g["_bookpath"], "")

    def test_refusals_change_nothing(self):
        cases = [
            ("missing", None),
            ("not json", "{nope"),
            ("not an object", "[1, 2]"),
            ("a sheet that is a list", {"sheets": {"Sheet1": {"raw": {}}, "S2": []}}),
            ("raw that is a list", {"sheets": {"Sheet1": {"raw": ["A1"]}}}),
        ]
        for what, content in cases:
            with self.subTest(what):
                g = self.g
                g["_raw"]["A1"] = "keep"
                p = self.path("x.sarnet") if content is None else self.write_json("x.sarnet", content)
                if content is None and os.path.exists(p):
                    os.remove(p)
                self.assertIs(self.app.fire("_open", p), False)
                self.assertEqual(g["_raw"], {"A1": "keep"})
                self.assertEqual(g["_sheetnames"], ["Sheet1", "Sheet2", "Sheet3"])

    def test_shapes(self):
        cases = [
            ("bare map", {"A1": "5", "B1": "=A1*2"},
             ["Sheet1", "Sheet2", "Sheet3"], "Sheet1", {"A1": "5", "B1": "=A1*2"}),
            ("single sheet", {"raw": {"C3": "x"}, "style": {"C3": {"bold": True}}},
             ["Sheet1", "Sheet2", "Sheet3"], "Sheet1", {"C3": "x"}),
            ("cur names no sheet", {"sheets": {"A": {"raw": {"A1": "1"}}}, "cur": "B", "order": ["A"]},
             ["A", "B"], "B", {}),
            ("no order", {"sheets": {"X": {"raw": {}}, "Y": {"raw": {"A2": "2"}}}, "cur": "Y"},
             ["X", "Y"], "Y", {"A2": "2"}),
            ("numbers as raw texts", {"sheets": {"Sheet1": {"raw": {"A1": 5, "A2": None}}}},
             ["Sheet1"], "Sheet1", {"A1": "5"}),
        ]
        for what, doc, order, cur, raw in cases:
            with self.subTest(what):
                g = self.g
                self.assertIs(g["_open"](self.write_json("s.sarnet", doc)), True)
                self.assertEqual(g["_sheetnames"], order)
                self.assertEqual(g["_cur"], cur)
                self.assertEqual(g["_raw"], raw)

    def test_hidden_current_sheet_is_shown(self):
        g = self.g
        doc = {"sheets": {"A": {"raw": {}}, "B": {"raw": {}}, "C": {"raw": {}}},
               "cur": "B", "order": ["A", "B", "C"], "hiddensheets": ["B", "C", "Nope"]}
        self.assertIs(g["_open"](self.write_json("h.sarnet", doc)), True)
        self.assertEqual(g["_hidden_sheets"], {"C"})

    def test_failed_load_restores_the_book(self):
        g = self.g
        g["_raw"]["A1"] = "keep"
        g["_names"]["N"] = "A1"
        g["_bookpath"] = "/somewhere/own.sarnet"
        # a userforms member that is not an object of forms fails mid-load
        p = self.write_json("bad.sarnet", {"sheets": {"Sheet1": {"raw": {"Z9": "new"}}},
                                           "userforms": ["not", "a", "map"]})
        self.assertIs(self.app.fire("_open", p), False)
        self.assertEqual(g["_raw"], {"A1": "keep"})
        self.assertEqual(g["_names"], {"N": "A1"})
        self.assertEqual(g["_bookpath"], "/somewhere/own.sarnet")
        self.assertIn("Sarnet: could not open " + p + ": ", self.app.stdout)

    def test_code_functions_stay_off_unless_trusted(self):
        g = self.g
        asked = []
        g["choose"] = lambda text, buttons: asked.append(buttons) or -2
        doc = {"sheets": {"Sheet1": {"raw": {}}}, "pyfuncs": "def F(x): return x",
               "pyfuncs_on": True, "dblinks": {"sales": "/data/s.csv"}}
        self.assertIs(g["_open"](self.write_json("c.sarnet", doc)), True)
        self.assertIs(g["_py_on"], False)
        self.assertEqual(asked, [["Keep Them Off", "Enable"], ["Keep Them Off", "Allow"]])
        self.assertEqual(g["_db_links"], {})
        self.assertEqual(g["_book_doc"]()["dblinks"], {"sales": "/data/s.csv"})


if __name__ == "__main__":
    unittest.main()
