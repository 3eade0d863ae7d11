#!/usr/bin/env python3
"""Recalculation benchmark of the workbook application under the CPython
harness: a 10,000-cell dependency chain, 1,000 SUMs over 1,000-cell
ranges, and 10,000 independent formulas of mixed functions; full and
incremental recalculation.

Usage: recalc_bench.py DOC.krf"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "app"))
from harness import App  # noqa: E402


def best(fn, n=3):
    t = []
    for _ in range(n):
        t0 = time.perf_counter()
        fn()
        t.append(time.perf_counter() - t0)
    return min(t)


def load(g, cells):
    g["_raw"].clear()
    g["_raw"].update(cells)


def case(g, name, cells, edit_key, edit_text):
    load(g, cells)
    t0 = time.perf_counter()
    g["recalc"]()
    first = time.perf_counter() - t0
    again = best(g["recalc"])

    def edit():
        g["_raw"][edit_key] = edit_text
        if g["_recalc_cell"](edit_key) is None:
            g["recalc"]()
    inc = best(edit)
    print("| %s | %.0f ms | %.0f ms | %.1f ms |" % (name, first * 1e3, again * 1e3, inc * 1e3))


def main():
    with tempfile.TemporaryDirectory() as work:
        g = App(sys.argv[1], work).g
        print("| case | first full recalc | repeated full recalc | one-cell edit |")
        print("|---|---|---|---|")
        chain = {"A1": "1"}
        for r in range(2, 10001):
            chain["A%d" % r] = "=A%d+1" % (r - 1)
        case(g, "10,000-cell chain (edit the head)", chain, "A1", "2")
        sums = {}
        for r in range(1, 1001):
            sums["A%d" % r] = str(r)
        for i in range(1000):
            sums["B%d" % (i + 1)] = "=SUM(A1:A1000)+%d" % i
        case(g, "1,000 SUMs over 1,000 cells (edit one input)", sums, "A500", "7")
        mixed = {}
        fns = ["=ROUND(%d/7,2)", "=MOD(%d,13)+ABS(-%d)", "=IF(%d>5000,SQRT(%d),LN(%d+1))",
               '=TEXT(%d,"#,##0.00")', "=POWER(2,MOD(%d,20))", '=COUNTIF({1,2,3},">"&MOD(%d,4))',
               "=MAX(%d,1,2)+MIN(3,%d)", '=IFERROR(1/MOD(%d,3),"z")']
        for i in range(10000):
            f = fns[i % len(fns)]
            mixed["C%d" % (i + 1)] = f % tuple([i] * f.count("%d"))
        mixed["D1"] = "5"
        mixed["E1"] = "=D1*2"
        case(g, "10,000 independent mixed formulas (edit an unrelated cell)", mixed, "D1", "6")


if __name__ == "__main__":
    main()
