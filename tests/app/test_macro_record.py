"""What a macro run reports besides its output: the formulas it wrote that
fail or hide a broken formula, the cells it changed and the rows it deleted."""
import json

from apptest import AppCase


class MacroRecordTest(AppCase):
    def run_macro(self, code):
        return self.g["_macro_run"](code)

    def test_formula_errors(self):
        self.app.call("write", json.dumps({"cells": {"A1": "4", "B1": "0", "C1": "=1/0"}}))
        rec = self.run_macro(
            'Cell("D1").formula = \'=IFERROR(A1/B1,"")\'\n'       # #DIV/0! is what IFERROR is for
            'Cell("D2").formula = \'=IFERROR(LEN(A1+"x"), 0)\'\n'     # hides a broken formula (#VALUE!)
            'Cell("D3").formula = "=A1*2"\n'
            'Cell("C1").formula = "=1/0"\n'                        # unchanged by the macro
            'Cell("D4").formula = "=A1/B1"\n'
            'Range("E1:E5").formula = "=1/B1"\n')
        lines = rec["formula_errors"]
        self.assertEqual(len(lines), 4)
        self.assertTrue(lines[0].startswith('D2 =IFERROR(LEN(A1+"x"), 0) hides an error: #VALUE! ('), lines[0])
        self.assertTrue(lines[1].startswith("D4 =A1/B1 gives #DIV/0!: "), lines[1])
        self.assertEqual([ln.split(" ")[0] for ln in lines[2:]], ["E1", "E2"])

    def test_misspelt_function_under_iferror_is_reported(self):
        rec = self.run_macro('Cell("A2").formula = \'=IFERROR(VLOKUP(A1,B:C,2,0),"")\'')
        self.assertEqual(len(rec["formula_errors"]), 1)
        self.assertIn("#NAME?", rec["formula_errors"][0])

    def test_iferr_inner(self):
        inner = self.g["_iferr_inner"]
        cases = [('=IFERROR(A1/B1,"")', "A1/B1"), ('= iferror (SUM(A1:A3) , "(x)" ) ', "SUM(A1:A3) "),
                 ('=IFNA(VLOOKUP(A1,B:C,2,0),(1))', "VLOOKUP(A1,B:C,2,0)"),
                 ('=IFERROR(A1/B1,"")+1', None), ("=IFERROR(A1)", None), ("=SUM(IFERROR(A1,0))", None),
                 ('=IFERROR(A1,IF(B1,(1),2))', None)]
        for f, want in cases:
            with self.subTest(f=f):
                self.assertEqual(inner(f), want)

    def test_changed_counts_text_and_style_changes(self):
        self.app.call("write", json.dumps({"cells": {"A1": "1", "A2": "two"}, "sheet": "Sheet1"}))
        cases = [('Cell("A1").value = 1', 0), ('Cell("A1").bold()', 1),
                 ('Cell("A1").bold()\nCell("A1").value = 5\nCell("B9").value = ""', 1),
                 ('Worksheets("Sheet2").Cell("C3").value = 1\nCell("A2").clear()', 2)]
        for code, n in cases:
            with self.subTest(code=code):
                rec = self.run_macro(code)
                self.assertEqual(rec["error"], "")
                self.assertEqual(rec["changed"], n)

    def test_deleted_rows(self):
        self.app.call("write", json.dumps({"cells": {"A%d" % r: str(r) for r in range(1, 8)}}))
        rec = self.run_macro('Range("A2:A3").delete()\nRange("A6").delete()')
        self.assertEqual(rec["deleted_rows"], 3)
        self.assertEqual([self.g["_raw"].get("A%d" % r) for r in range(1, 6)], ["1", "4", "5", "7", None])
        rec = self.run_macro('Range("A1").delete()\n1/0')
        self.assertEqual((rec["deleted_rows"], rec["error"]), (0, "division by zero"))
        self.assertEqual(self.g["_raw"].get("A1"), "1")

    def test_one_undo_step_takes_the_whole_run_back(self):
        self.app.call("write", json.dumps({"cells": {"A1": "1"}}))
        self.run_macro('Cell("A1").value = 2\nWorksheets("Sheet2").Cell("A1").value = 3')
        self.g["mUndo_Click"]()
        self.assertEqual(self.g["_raw"].get("A1"), "1")
        self.assertNotIn("A1", self.g["_sheets"].get("Sheet2", {}).get("raw", {}))
