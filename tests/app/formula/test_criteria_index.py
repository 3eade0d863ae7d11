"""Several criteria over large ranges, answered from indexes shared by the
formulas over the same ranges: every answer must equal a plain scan of the
cells with the criterion test, the selected values added in cell order,
before and after edits of a criteria cell and of a summed cell."""
import json
import os
import sys
import unittest

from fbase import FormulaCase

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from run_transcripts import server_json  # noqa: E402

N = 3000
COLOURS = ["green", "Green", "red", "blue", "greenish"]


def table(fractions):
    # A: number keys with ties and every other kind of key; C, D: text keys
    # of a few values; B: values (fractions whose sum depends on the order
    # they are added in, or whole numbers). Rows past 2,900 are blank, and
    # some rows are blank inside.
    cells = {}
    for r in range(1, 2901):
        if r % 97 == 0:
            continue
        cells["A%d" % r] = str(r % 23)
        cells["C%d" % r] = COLOURS[r % 5]
        cells["D%d" % r] = "x" if r % 3 else "y"
        cells["B%d" % r] = ("%d.%d" % (r % 11, r % 7)) if fractions else str(r % 13 - 4)
    cells.update({
        "A5": "2.5", "A6": "hello", "A7": "TRUE", "A8": "=1/0", "A9": '="7"', "A10": "-0.5",
        "A11": "", "A12": "1e300", "A13": "=NA()",
        "C20": "=1/0", "C21": "TRUE", "C22": "5", "C23": '=""', "C24": "GREEN",
        "B30": "x", "B31": "TRUE", "B32": "=1/0",
    })
    if fractions:
        cells.update({"B40": "1e16", "B41": "1", "B45": "-1e16", "B50": "0.1", "B55": "0.2"})
    return cells


A, B, C, D = ("$%s$1:$%s$%d" % (c, c, N) for c in "ABCD")
QUESTIONS = [
    [(C, "green"), (A, ">5")],
    [(C, "green"), (A, "<>7")],
    [(C, "<>red"), (A, ">=2.5")],
    [(C, "gr*"), (A, "<10")],
    [(C, "green"), (A, "7")],
    [(C, "#DIV/0!"), (A, ">-1")],
    [(C, "TRUE"), (A, "<=22")],
    [(C, "5"), (A, ">0")],
    [(C, ""), (A, ">1")],
    [(A, ">2"), (C, "blue"), (A, "<=9")],
    [(A, ">2"), (A, "<>9"), (C, "red")],
    [(C, "green"), (D, "x")],
    [(C, "<>red"), (D, "<>y")],
    [(C, "red"), (D, "y"), (A, "<5")],
    [(C, "green"), (A, "hello")],
    [(C, "<>red"), (A, "<>7")],
    [(C, "GREEN"), (D, "<>Y")],
    [(C, "=blue"), (C, "<>"), (A, ">=0")],
]


def formulas():
    out = []
    for q in QUESTIONS:
        pairs = ",".join('%s,"%s"' % p for p in q)
        out += ["=COUNTIFS(%s)" % pairs, "=SUMIFS(%s,%s)" % (B, pairs), "=AVERAGEIFS(%s,%s)" % (B, pairs)]
    return out


class CriteriaIndex(FormulaCase):
    def write(self, cells):
        out = json.loads(self.app.call("write", server_json({"cells": cells})))
        self.assertTrue(out["ok"], out)

    def column(self, c):
        g = self.g
        pre = g["_cur"] + "!"
        return [g["_gval"].get("%s%s%d" % (pre, c, r), g["_BLANK"]) for r in range(1, N + 1)]

    def plain(self, q, name):
        g = self.g
        tests = [(self.column(rng[1]), g["_crit"](c)) for rng, c in q]
        values = self.column("B")
        xs = []
        count = 0
        for p in range(N):
            if all(t(keys[p]) for keys, t in tests):
                count += 1
                x = g["_sum_num"](values[p])
                if x is not None:
                    xs.append(x)
        if name == "COUNTIFS":
            return count
        if name == "SUMIFS":
            return sum(xs)
        return sum(xs) / len(xs) if xs else "#DIV/0!"

    def assert_plain(self, label):
        fs = formulas()
        for r, f in enumerate(fs, 1):
            q = QUESTIONS[(r - 1) // 3]
            with self.subTest(case=label, formula=f):
                got = self.g["_gval"].get(self.g["_cur"] + "!F%d" % r)
                want = self.plain(q, f[1:f.index("(")])
                self.assertEqual(got, want)
                self.assertEqual(type(got), type(want))

    def test_answers_equal_a_plain_scan_before_and_after_edits(self):
        edits = [
            {"C10": "green"},        # a criteria cell joins a group
            {"B60": "2.75"},         # a summed cell changes
            {"A60": "8"},            # a number key moves
            {"C2950": "green", "A2950": "9", "B2950": "4"},  # a blank row gains a row
            {"A15": "x"},            # a number key becomes a text
            {"B61": "5"},
        ]
        for name, fractions in (("fractions", True), ("whole", False)):
            self.clear()
            cells = table(fractions)
            for r, f in enumerate(formulas(), 1):
                cells["F%d" % r] = f
            self.write(cells)
            self.assert_plain(name)
            for e in edits:
                self.write(e)
                self.assert_plain("%s after %s" % (name, e))
            self.g["recalc"]()
            self.assert_plain(name + " recalculated")

    def test_ranges_of_two_columns_and_of_other_shapes(self):
        # Two-column ranges are taken row by row; ranges of different sizes
        # leave the index to the scan.
        g = self.g
        cells = {}
        for r in range(1, 401):
            cells["A%d" % r] = str(r % 7)
            cells["B%d" % r] = COLOURS[r % 3]
            cells["C%d" % r] = "%d.25" % (r % 5)
            cells["D%d" % r] = "%d.5" % (r % 4)
        cells.update({
            "F1": '=SUMIFS(C1:D400,A1:B400,">3",A1:B400,"<>red")',
            "F2": '=COUNTIFS(A1:B400,"green",C1:D400,">1")',
            "F3": '=SUMIFS(C1:C400,B1:B400,"red",A1:A399,">2")',
        })
        self.write(cells)
        gv, pre = g["_gval"], g["_cur"] + "!"

        def cell(k):
            return gv.get(pre + k, g["_BLANK"])

        flat = lambda cols, rows: [cell("%s%d" % (c, r)) for r in range(1, rows + 1) for c in cols]
        keys, vals = flat("AB", 400), flat("CD", 400)
        t1, t2 = g["_crit"](">3"), g["_crit"]("<>red")
        want1 = sum(g["_sum_num"](v) for k, v in zip(keys, vals) if t1(k) and t2(k))
        t3, t4 = g["_crit"]("green"), g["_crit"](">1")
        want2 = sum(1 for k, v in zip(keys, vals) if t3(k) and t4(v))
        t5, t6 = g["_crit"]("red"), g["_crit"](">2")
        want3 = sum(g["_sum_num"](cell("C%d" % r)) for r in range(1, 400)
                    if t5(cell("B%d" % r)) and t6(cell("A%d" % r)))
        self.assertEqual((cell("F1"), cell("F2"), cell("F3")), (want1, want2, want3))


if __name__ == "__main__":
    unittest.main()
