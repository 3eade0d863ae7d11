"""A compiled formula reads its single cells itself: whatever the cell holds
(a number, a text, an error, a logical, nothing) and wherever the reference
stands (a filled family's own reference, a fixed one, another sheet, inside
a lazy branch), the values and errors are those of the read through _cell."""
import unittest

from fbase import FormulaCase

# Column A of each sheet: every kind of value a cell can hold; A6 is blank.
STORED = {"A1": "5", "A2": "2.5", "A3": "x", "A4": "=1/0", "A5": "TRUE", "A7": "#N/A",
          "A8": "=NA()", "A9": "9007199254740993", "A10": "-0.5"}
ROWS = range(1, 11)
# The other sheets hold the same values in other rows.
SHEET2 = {"A%d" % (r % 10 + 1): v for r, v in ((int(k[1:]), v) for k, v in STORED.items())}
MY_SHEET = {"A%d" % ((r + 4) % 10 + 1): v for r, v in ((int(k[1:]), v) for k, v in STORED.items())}

# Formulas filled down B1:B10 (one family each), the row put in for {r}.
FORMULAS = [
    "=A{r}+1",
    "=A{r}",
    '=A{r}&"!"',
    "=IF(A{r}>1,A{r}*2,A{r})",
    "=IFERROR(A{r},-1)",
    "=ISBLANK(A{r})",
    "=ISNUMBER(A{r})",
    "=A{r}+$A$2",
    "=$A$1*A{r}",
    "=Sheet2!A{r}-A{r}",
    "='My Sheet'!A{r}+1",
    '="_cell(""Sheet1"",""A1"")"&A{r}',
    "=SUM(A{r},A{r})",
    "=LEN(A{r})",
    "=IF(A{r}=\"x\",\"text\",A{r}+0)",
    "=MAX(A{r},A{r}+1)",
]


class CellReads(FormulaCase):
    def book(self, cells):
        self.clear()
        self.put(SHEET2, sheet="Sheet2", calc=False)
        self.put(MY_SHEET, sheet="My Sheet", calc=False)
        self.put(dict(STORED, **cells), calc=False)

    def results(self, inline, keys):
        # (value, error detail) of each key after a full recalculation with
        # every formula compiled afresh, its reads inline or through _cell.
        g = self.g
        keep = g["_rc_inline_cells"]
        if not inline:
            g["_rc_inline_cells"] = lambda src: None
        try:
            g["_rc_sig"][0] = None
            g["recalc"]()
        finally:
            g["_rc_inline_cells"] = keep
        cur = g["_cur"] + "!"
        return [(g["_gval"].get(cur + k), g["_errdet"].get(cur + k)) for k in keys]

    def test_a_family_reads_what_the_call_reads(self):
        keys = ["B%d" % r for r in ROWS]
        for formula in FORMULAS:
            with self.subTest(formula=formula):
                self.book({"B%d" % r: formula.format(r=r) for r in ROWS})
                self.assertEqual(self.results(True, keys), self.results(False, keys))

    def test_a_single_formula_reads_what_the_call_reads(self):
        # Formulas that are no family (each text its own) read their cells
        # with the key written in.
        for formula in FORMULAS:
            with self.subTest(formula=formula):
                self.book({"C1": formula.format(r=4), "C2": formula.format(r=6), "C3": formula.format(r=2)})
                keys = ["C1", "C2", "C3"]
                self.assertEqual(self.results(True, keys), self.results(False, keys))

    def test_a_text_that_spells_a_read_is_kept(self):
        self.book({"B1": '="_cell(""Sheet1"",""A1"")"&A1'})
        self.assertEqual(self.results(True, ["B1"]), [('_cell("Sheet1","A1")5', None)])


if __name__ == "__main__":
    unittest.main()
