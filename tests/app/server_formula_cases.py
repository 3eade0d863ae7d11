"""The Excel cases of the formula tables (formula/excel_cases.py) through
the shipped server (SARNET_MCP names it): the fixture and every case
written in one write_cells, each formula in its own cell of column H, the
values read back with read_range."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "formula"))
from excel_cases import CASES, FILLED, FILLED_VALUES, FIXTURE, agrees  # noqa: E402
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

    def test_columns_filled_down_answer_each_row(self):
        n = len(FILLED_VALUES)
        cells = {"G%d" % r: v for r, v in enumerate(FILLED_VALUES, 1) if v is not None}
        cols = "PQRST"
        for c, (text, _want) in zip(cols, FILLED):
            for r in range(1, n + 1):
                cells["%s%d" % (c, r)] = text.format(r=r)
        self.server.call_ok("write_cells", {"cells": cells})
        got = self.server.call_ok("read_range", {"range": "P1:T%d" % n})["values"]
        self.assertEqual(len(got), n)
        for k, (text, want) in enumerate(FILLED):
            column = [row[k] for row in got]
            with self.subTest(formula=text):
                self.assertTrue(all(agrees(g, w) for g, w in zip(column, want)), "%s gave %r" % (text, column))
        self.finish()


if __name__ == "__main__":
    unittest.main()
