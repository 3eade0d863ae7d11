"""The Excel cases (excel_cases.py) through the application run under
CPython: each formula alone over the shared fixture."""
import unittest

from excel_cases import CASES, FILLED, FILLED_VALUES, FIXTURE, agrees
from fbase import FormulaCase


class ExcelCases(FormulaCase):
    def test_each_case_answers_its_value(self):
        for formula, want, _excel, _libre in CASES:
            with self.subTest(formula=formula):
                got = self.calc(formula, FIXTURE)
                self.assertTrue(agrees(got, want), "%s gave %r, not %r" % (formula, got, want))

    def test_columns_filled_down_answer_each_row(self):
        cells = {"G%d" % r: v for r, v in enumerate(FILLED_VALUES, 1)}
        cols = "PQRST"
        for c, (text, _want) in zip(cols, FILLED):
            for r in range(1, len(FILLED_VALUES) + 1):
                cells["%s%d" % (c, r)] = text.format(r=r)
        self.put(cells)
        for c, (text, want) in zip(cols, FILLED):
            got = [self.val("%s%d" % (c, r)) for r in range(1, len(FILLED_VALUES) + 1)]
            with self.subTest(formula=text):
                self.assertTrue(all(agrees(g, w) for g, w in zip(got, want)), "%s gave %r" % (text, got))


if __name__ == "__main__":
    unittest.main()
