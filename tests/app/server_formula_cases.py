"""The Excel cases of the formula tables (formula/excel_cases.py) through
the shipped server (SARNET_MCP names it): the fixture and every case
written in one write_cells, each formula in its own cell of column H, the
values read back with read_range."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "formula"))
from excel_cases import CASES, FIXTURE, agrees  # noqa: E402
from server_process import ServerCase  # noqa: E402


class ExcelCasesThroughTheServer(ServerCase):
    def test_each_case_answers_its_value(self):
        cells = dict(FIXTURE)
        for i, case in enumerate(CASES, 1):
            cells["H%d" % i] = case[0]
        self.server.call_ok("write_cells", {"cells": cells})
        got = self.server.call_ok("read_range", {"range": "H1:H%d" % len(CASES)})["values"]
        self.assertEqual(len(got), len(CASES))
        for (formula, want, _excel, _libre), row in zip(CASES, got):
            with self.subTest(formula=formula):
                self.assertTrue(agrees(row[0], want), "%s gave %r, not %r" % (formula, row[0], want))
        self.finish()


if __name__ == "__main__":
    unittest.main()
