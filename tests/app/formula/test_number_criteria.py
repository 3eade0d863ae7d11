"""Number criteria over a large range, answered from views kept on the
shared range value (sorted keys, positions, running totals): every answer
must equal a plain scan of the cells with the criterion's own test, with
the values added in cell order, before and after edits of either range."""
import json
import os
import sys
import unittest

from fbase import FormulaCase

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from run_transcripts import server_json  # noqa: E402

N = 100000

# Keys of every kind a criterion meets: whole numbers with ties, fractions,
# a negative zero, a huge number, texts (one that reads as a number),
# logicals, error values and an empty text.
KEYS = {
    "A1": "7", "A2": "7", "A3": "2.5", "A4": "-0.5", "A5": "x", "A6": "TRUE", "A7": "=1/0",
    "A8": "=\"5\"", "A9": "1e300", "A10": "-3", "A11": "=NA()", "A12": "=\"\"", "A13": "=-0",
    "A500": "12", "A5000": "0", "A70000": "7", "A99999": "5", "A100000": "-1",
}
# Values beside them: whole numbers (the running-total path) ...
WHOLE = {"B1": "1", "B2": "2", "B3": "4", "B4": "8", "B5": "16", "B6": "32", "B7": "64",
         "B8": "128", "B9": "256", "B10": "512", "B500": "1024", "B70000": "3", "B99999": "-5",
         "B60000": "9"}
# ... and fractions, whose sum depends on the order they are added in.
FRACTIONS = {"B1": "0.1", "B2": "0.2", "B3": "0.3", "B4": "1e16", "B5": "1", "B6": "-1e16",
             "B7": "0.7", "B10": "3.3", "B500": "2", "B70000": "0.05", "B99999": "x",
             "B100000": "TRUE"}

CRITERIA = [">5", ">=2.5", "<0", "<=7", "=7", "<>7", "7", "<>x", ">-1", "=-0.5", "0", "<>0", ">1e299"]


def formulas():
    a, b = "$A$1:$A$%d" % N, "$B$1:$B$%d" % N
    out = []
    for c in CRITERIA:
        q = '"%s"' % c
        out += ["=COUNTIF(%s,%s)" % (a, q), "=SUMIF(%s,%s,%s)" % (a, q, b),
                "=AVERAGEIF(%s,%s,%s)" % (a, q, b), "=SUMIFS(%s,%s,%s)" % (b, a, q),
                "=AVERAGEIFS(%s,%s,%s)" % (b, a, q), "=AVERAGEIFS(%s,%s,%s)" % (a, a, q),
                "=SUMIF(%s,%s)" % (a, q), "=COUNTIFS(%s,%s)" % (a, q)]
    return out


class NumberCriteria(FormulaCase):
    def write(self, cells):
        out = json.loads(self.app.call("write", server_json({"cells": cells})))
        self.assertTrue(out["ok"], out)

    def plain(self, formula):
        # The answer of one formula of formulas() from the cells themselves:
        # the filled rows of either column, and the blank rows counted once.
        g = self.g
        name = formula[1:formula.index("(")]
        t = g["_crit"](formula.split('"')[1])
        blank = g["_BLANK"]
        pre = g["_cur"] + "!"
        gv = g["_gval"]
        rows = sorted({int(q[len(pre) + 1:]) for q in gv
                       if q.startswith(pre) and q[len(pre)] in "AB" and q[len(pre) + 1:].isdigit()})
        keys = [gv.get(pre + "A%d" % r, blank) for r in rows]
        if name in ("COUNTIF", "COUNTIFS"):
            return sum(1 for k in keys if t(k)) + (N - len(rows) if t(blank) else 0)
        over_self = "$B$" not in formula
        vals = keys if over_self else [gv.get(pre + "B%d" % r, blank) for r in rows]
        xs = []
        for k, v in zip(keys, vals):
            if t(k):
                x = g["_sum_num"](v)
                if x is not None:
                    xs.append(x)
        if name.startswith("SUM"):
            return sum(xs)
        return sum(xs) / len(xs) if xs else "#DIV/0!"

    def assert_plain(self, fs, label):
        for r, f in enumerate(fs, 1):
            with self.subTest(case=label, formula=f):
                got = self.val("D%d" % r)
                want = self.plain(f)
                self.assertEqual(got, want)
                self.assertEqual(type(got), type(want))

    def test_answers_equal_a_plain_scan_before_and_after_edits(self):
        self.check_edits(formulas())

    def test_answers_with_the_counts_asked_last(self):
        # The views the sums and averages make first (the selection of a
        # range over itself) serve the counts of the same range, and each
        # view is patched by the edits on its own.
        fs = formulas()
        self.check_edits([f for f in fs if not f.startswith("=COUNT")] + [f for f in fs if f.startswith("=COUNT")])

    def check_edits(self, fs):
        edits = [
            {"A3": "9"},            # a number moves past others
            {"A1": "text"},         # a number becomes a text
            {"A5": "6"},            # a text becomes a number
            {"A40000": "7"},        # a blank row gains a key
            {"B60000": "0.25"},     # whole values gain a fraction
            {"B60000": "2"},        # and lose it again
            {"A2": ""},             # a key is emptied
            {"A9": "=1/0"},         # a number becomes an error
        ]
        for name, values in (("whole", WHOLE), ("fractions", FRACTIONS)):
            self.clear()
            cells = dict(KEYS)
            cells.update(values)
            for r, f in enumerate(fs, 1):
                cells["D%d" % r] = f
            self.write(cells)
            self.assert_plain(fs, name)
            for e in edits:
                self.write(e)
                self.assert_plain(fs, "%s after %s" % (name, e))

    def test_a_filled_column_read_whole(self):
        # Every row of a run stored (read with one slice), then a number
        # changed, a row emptied and one stored past the run (read row by
        # row) by edits and by a full recalculation.
        a, b = "$A$1:$A$%d" % N, "$B$1:$B$%d" % N
        # Both orders: the counts' view or the selection's made first.
        fs = ['=COUNTIF(%s,">5")' % a, '=SUMIF(%s,">=3",%s)' % (a, b), '=AVERAGEIFS(%s,%s,"<7")' % (a, a),
              '=COUNTIF(%s,"<>4")' % a, '=SUMIF(%s,"<>4")' % a, '=COUNTIF(%s,"x")' % a]
        for order in (fs, fs[::-1]):
            self.clear()
            cells = {"A%d" % r: str(r % 13) for r in range(1, 5001)}
            cells.update({"B%d" % r: str(r % 5) for r in range(1, 5001)})
            for r, f in enumerate(order, 1):
                cells["D%d" % r] = f
            self.write(cells)
            self.assert_plain(order, "filled")
            for e in ({"A20": "2"}, {"A3": ""}, {"A7000": "4"}, {"A10": "x"}):
                self.write(e)
                self.assert_plain(order, "after %s" % e)
            self.g["recalc"]()
            self.assert_plain(order, "recalculated")


if __name__ == "__main__":
    unittest.main()
