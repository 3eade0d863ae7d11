"""The reference mapper: offsets for Fill and Paste, and inserted or deleted
lines."""
import unittest

from fbase import FormulaCase


class RefMapper(FormulaCase):
    def test_offset_refs(self):
        off = self.g["_offset_refs"]
        for text, dc, dr, want in [
            ("LOG10(A1)", 0, 1, "LOG10(A2)"), ('"X5"&A1', 0, 1, '"X5"&A2'), ("$A$5", 3, 3, "$A$5"),
            ("A1", 0, -1, "#REF"), ("$A1", -1, 0, "$A1"), ("SUM(A1:B2)+Sheet2!C3", 1, 1, "SUM(B2:C3)+Sheet2!D4"),
            ("TBL1[Qty]+DEC2BIN(A1)", 0, 1, "TBL1[Qty]+DEC2BIN(A2)"), ("SUM(D:D)", 1, 1, "SUM(D:D)"),
            ("'My Sheet'!A1", 0, 1, "'My Sheet'!A2"), ("A$1+B1", 1, 1, "B$1+C2"),
        ]:
            with self.subTest(text=text, dc=dc, dr=dr):
                self.assertEqual(off(text, dc, dr), want)

    def test_rewrite_for_lines(self):
        g = self.g
        self.put({"A1": "=A5", "A2": "=SUM(A5:A10)", "A3": "=SUM(A5:A5)", "A4": "=SUM(A3:A7)",
                  "B1": "=Sheet2!A5", "B2": "=$A$5", "B3": '="A5"&A6'}, calc=False)
        self.put({"A1": "=Sheet1!A5", "A2": "=A5"}, sheet="Sheet2", calc=False)
        g["_rewrite_refs"](True, 5, True)
        raw = g["_raw"]
        self.assertEqual([raw[k] for k in ("A1", "A2", "A3", "A4", "B1", "B2", "B3")],
                         ["=#REF", "=SUM(A5:A9)", "=SUM(#REF)", "=SUM(A3:A6)", "=Sheet2!A5", "=#REF", '="A5"&A5'])
        s2 = g["_sheets"]["Sheet2"]["raw"]
        self.assertEqual((s2["A1"], s2["A2"]), ("=#REF", "=A5"))

    def test_insert_moves_locked_refs(self):
        g = self.g
        self.put({"A1": "=$A$5+B7", "C1": "=SUM($B:$B)"}, calc=False)
        self.put({"A1": "=Sheet1!A5"}, sheet="Sheet2", calc=False)
        g["_rewrite_refs"](True, 5, False)
        self.assertEqual(g["_raw"]["A1"], "=$A$6+B8")
        self.assertEqual(g["_raw"]["C1"], "=SUM($B:$B)")
        self.assertEqual(g["_sheets"]["Sheet2"]["raw"]["A1"], "=Sheet1!A6")
        g["_rewrite_refs"](False, 0, False)
        self.assertEqual(g["_raw"]["A1"], "=$B$6+C8")

    def test_shift_range_and_mapkey(self):
        g = self.g
        sr = g["_shift_range"]
        for text, is_row, at, delete, want in [
            ("A5:A10", True, 5, True, "A4:A9"), ("A5:A10", True, 3, True, "A4:A9"),
            ("Sheet2!A5", True, 1, True, "Sheet2!A5"), ("$b$2", False, 0, False, "C2"),
            ("#REF!", True, 1, True, "#REF!"), ("A1", True, 1, True, "A1"),
        ]:
            with self.subTest(text=text):
                self.assertEqual(sr(text, is_row, at, delete), want)
        mk = g["_mapkey"]
        self.assertEqual([mk(4, 5, True), mk(5, 5, True), mk(6, 5, True)], [4, None, 5])
        self.assertEqual([mk(4, 5, False), mk(5, 5, False)], [4, 6])
        self.assertEqual(g["_remap"]({"A5": 1, "A6": 2, "B1": 3}, True, 5, True), {"A5": 2, "B1": 3})

    def test_ref_text(self):
        rt = self.g["_ref_text"]
        self.assertEqual(rt("My Sheet", (True, 0, False, 3)), "'My Sheet'!$A3")
        self.assertEqual(rt(None, (False, 26, True, 1), (False, 27, False, 2)), "AA$1:AB2")


if __name__ == "__main__":
    unittest.main()
