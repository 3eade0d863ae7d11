"""The Insert Function window and the formula bar's live result under CPython:
the script must behave as it does on our interpreter (see
insert_function_events_test.cpp for the same paths through the preview)."""
import json
import unittest

from apptest import AppCase


class InsertFunctionTest(AppCase):
    def put(self, cells):
        out = json.loads(self.app.call("write", json.dumps({"cells": cells})))
        self.assertTrue(out["ok"], out)

    def search(self, query, cat="All"):
        self.g["ifSearch"].text = query
        self.g["ifCat"].text = cat
        self.app.fire("ifSearch_Change")
        return list(self.g["_if_names"])

    def test_ranking_commit_and_bar_preview(self):
        self.app.fire("mInsertFunction_Click")
        self.assertEqual(self.search("sum")[:8], ["SUM", "SUMIF", "SUMIFS", "SUMPRODUCT", "SUMSQ",
                                                  "SUMX2MY2", "SUMX2PY2", "SUMXMY2"])
        self.assertEqual(self.search("=vlookup(A1")[0], "VLOOKUP")
        self.assertNotIn("CEILING", self.search("ceiling", "Math & Trig"))

        self.put({"A1": "2", "A2": "3"})
        self.app.fire("Sheet_CellSelect", 0, 2)  # C1
        self.search("", "All")
        self.g["ifList"].text = "SUM"
        self.app.fire("ifList_Change")
        self.assertEqual(self.g["ifHint"].text, "1+ arguments (add more as needed)")
        self.g["ifArg0"].text = "A1:A2"
        self.g["ifArg1"].text = "10"
        self.app.fire("ifArg1_Change")
        self.assertEqual(self.g["ifResult"].text, "Formula result = 15")
        self.app.fire("ifOK_Click")
        self.assertEqual(self.g["_raw"]["C1"], "=SUM(A1:A2, 10)")

        self.g["ifList"].text = "AI"
        self.app.fire("mInsertFunction_Click")
        self.app.fire("ifList_Change")
        self.assertEqual(self.g["ifResult"].text, "Formula result = … (computed when the cell is entered)")

        self.app.fire("Sheet_CellSelect", 0, 1)  # B1
        self.g["FormulaBar"].text = "=A1*21"
        self.app.fire("FormulaBar_Change")
        self.assertEqual(self.g["statusBar"].text, "Formula result = 42")


if __name__ == "__main__":
    unittest.main()
