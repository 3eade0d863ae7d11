"""The Excel cases (excel_cases.py) through the application run under
CPython: each formula alone over the shared fixture."""
import unittest

from excel_cases import CASES, FIXTURE, agrees
from fbase import FormulaCase


class ExcelCases(FormulaCase):
    def test_each_case_answers_its_value(self):
        for formula, want, _excel, _libre in CASES:
            with self.subTest(formula=formula):
                got = self.calc(formula, FIXTURE)
                self.assertTrue(agrees(got, want), "%s gave %r, not %r" % (formula, got, want))


if __name__ == "__main__":
    unittest.main()
