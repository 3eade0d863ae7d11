"""CSV export and import of the current sheet."""
import json
import os

from apptest import AppCase


class CsvCase(AppCase):
    def write(self, cells):
        return json.loads(self.app.call("write", json.dumps({"cells": cells})))

    def file(self, name, text):
        p = os.path.join(self.tmp.name, name)
        with open(p, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        return p


class ExportTest(CsvCase):
    def test_fields_show_the_values(self):
        self.write({"B2": "-5 apples", "C2": "-5", "D2": "a,b", "B3": "=AVERAGE(2, 2)", "C3": "=1/3",
                    "D3": 'say "hi"', "E3": "=1>0", "B4": "=1/0", "C4": "line\nbreak"})
        self.assertEqual(self.g["_csv_text"](),
                         "\ufeff'-5 apples,-5,\"a,b\",\n"
                         "2,0.333333333333333,\"say \"\"hi\"\"\",TRUE\n"
                         "#DIV/0!,\"line\nbreak\",,")

    def test_empty_sheet_and_message(self):
        self.assertEqual(self.g["_csv_text"](), "")
        written, shown = [], []
        self.g["saveFileDialog"] = lambda name: "/x/" + name
        self.g["writeFile"] = lambda p, t: written.append((p, t))
        self.g["msgbox"] = shown.append
        self.write({"A1": "1", "A3": "3"})
        self.app.fire("mExportCSV_Click")
        self.assertEqual(written, [("/x/sheet.csv", "\ufeff1\n\n3")])
        self.assertEqual(shown, ["Exported 3 rows."])


class ParseTest(CsvCase):
    def test_delimiters(self):
        d = self.g["_csv_delim"]
        cases = [("a;b;c\n1;2;3\n", ";"), ("a,b;c,d;\n", ","), ("a\tb\n", "\t"), ("plain\n", ","),
                 ('"x;y;z",1\n', ","), ("a;b\n" + "c" * 5000 + ",,,,,,", ";")]
        for text, want in cases:
            with self.subTest(text[:12]):
                self.assertEqual(d(text), want)

    def test_records(self):
        p = self.g["_parse_csv"]
        cases = [
            ("a,b\r\nc,d\r\n", [["a", "b"], ["c", "d"]]),
            ("\ufeffa,b", [["a", "b"]]),
            ('"x\ny",2\nnext,3\n', [["x\ny", "2"], ["next", "3"]]),
            ('a""b,"q""q"', [["ab", 'q"q']]),
            ("a\n\nb\n", [["a"], [""], ["b"]]),
            ("a\rb", [["a"], ["b"]]),
            ("a,\n", [["a", ""]]),
        ]
        for text, want in cases:
            with self.subTest(text):
                self.assertEqual(p(text), want)

    def test_text_formula_shows_the_text(self):
        tf = self.g["_text_formula"]
        self.write({"A1": tf('=SUM(A1:A2)'), "A2": tf('=IF(x="y",1)')})
        got = json.loads(self.app.call("read", json.dumps({"range": "A1:A2"})))
        self.assertEqual(got["values"][0], ["=SUM(A1:A2)"])
        # inner quotes come from CHAR(34), so the text never closes early
        self.assertEqual(got["formulas"]["A2"], '="=IF(x="&CHAR(34)&"y"&CHAR(34)&",1)"')


class ImportTest(CsvCase):
    def run_import(self, text, answers=None):
        asked = []

        def choose(text, buttons):
            asked.append(buttons)
            return (answers or {}).get(buttons[0], -2)
        self.g["choose"] = choose
        self.app.fire("_csv_import", self.file("in.csv", text))
        return asked

    def test_fields_land_from_a1(self):
        asked = self.run_import("name;qty\nx;5\n\ny;=A1\n", {"As Text": 1})
        self.assertEqual(asked, [["As Text", "As Formulas"]])
        self.assertEqual(self.g["_raw"], {"A1": "name", "B1": "qty", "A2": "x", "B2": "5", "A4": "y", "B4": "=A1"})
        self.assertEqual(self.g["_val"]["B4"], "name")

    def test_formulas_read_as_text_by_default(self):
        self.run_import("=SUM(A1:A2)\n")
        self.assertEqual(self.g["_val"]["A1"], "=SUM(A1:A2)")

    def test_quoted_fields_stay_texts(self):
        # A quoted field is text as written; the same spelling unquoted is
        # the value it spells.
        self.run_import('"01234",01234\n"TRUE",TRUE\n"1e5",1e5\n"plain",\n')
        val = self.g["_val"]
        self.assertEqual([[val.get(c + str(r)) for c in "AB"] for r in (1, 2, 3, 4)],
                         [["01234", 1234], ["TRUE", True], ["1e5", 100000.0], ["plain", None]])
        self.assertEqual(self.g["_raw"]["A4"], "plain")

    def test_cancelled_formula_question_changes_nothing(self):
        self.run_import("=1+1\n", {"As Text": -1})
        self.assertEqual(self.g["_raw"], {})

    def test_replacing_cells_asks_and_headless_cancels(self):
        self.write({"A1": "keep", "C9": "other"})
        asked = self.run_import("new,b\n")
        self.assertEqual(asked, [["Replace Them", "Cancel"]])
        self.assertEqual(self.g["_raw"], {"A1": "keep", "C9": "other"})
        self.run_import("new,b\n", {"Replace Them": 0})
        self.assertEqual(self.g["_raw"], {"A1": "new", "B1": "b", "C9": "other"})

    def test_fields_beyond_the_last_column_are_left_out(self):
        self.run_import(",".join(str(i) for i in range(60)) + "\n")
        raw = self.g["_raw"]
        self.assertEqual((len(raw), raw["AZ1"]), (52, "51"))
        self.assertIn("8 field(s) beyond column AZ", self.g["statusBar"].text)

    def test_big_files_go_to_a_data_table(self):
        # Above 100,000 line feeds the sheet is left alone; the status tells
        # only when the Data Table took the file.
        # (The table itself is tested through the preview, on the real
        # columnar engine.)
        text = "n\n" * 100001 + "last"
        opened = []
        told = []
        self.g["_hooks"]["_dt_status"] = told.append
        for took in (False, True):
            self.g["_hooks"]["_dt_open"] = lambda p, took=took: opened.append(p) or took
            self.run_import(text)
            self.assertEqual(self.g["_raw"], {})
        self.assertEqual(told, ["Big CSV — opened as a READ-ONLY Data Table instead of the sheet."])
        self.assertEqual(opened, [os.path.join(self.tmp.name, "in.csv")] * 2)
        del self.g["_hooks"]["_dt_open"]
        self.run_import(text[2:])
        self.assertEqual(len(self.g["_raw"]), 100001)

    def test_empty_or_missing_file_does_nothing(self):
        self.run_import("")
        self.app.fire("_csv_import", os.path.join(self.tmp.name, "missing.csv"))
        self.assertEqual(self.g["_raw"], {})


if __name__ == "__main__":
    import unittest
    unittest.main()
