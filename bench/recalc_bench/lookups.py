#!/usr/bin/env python3
"""Lookups, dynamic arrays and database functions at size, under the CPython
harness and through the server on our interpreter, with the same tool calls.

Cases: 10,000 XLOOKUP and 10,000 VLOOKUP exact lookups into a 10,000-row
table (also into one whose values are formulas); 10,000 sorted approximate
MATCHes into a 100,000-row column; SORT and UNIQUE of 100,000 cells; 10,000
DSUMs over a 1,000-row table. Each case is one write_cells of the whole
book (its first full recalculation) and one write_cells of a single input
cell afterwards (the recalculation an edit causes). Not run in CI.

Usage: lookups.py [SERVER [DOC.krf]]"""
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "bench", "sarnet_server"))
from run import Server, folders, DOC, SERVER  # noqa: E402
from harness import App  # noqa: E402
from run_transcripts import server_json  # noqa: E402


def table(rows):
    cells = {}
    for r in range(1, rows + 1):
        cells["A%d" % r] = "k%d" % r
        cells["B%d" % r] = str(r * 3)
    return cells


def xlookups():
    cells = table(10000)
    for r in range(1, 10001):
        cells["D%d" % r] = '=XLOOKUP("k%d",A1:A10000,B1:B10000)' % ((r * 7919) % 10000 + 1)
    return cells, {"B5": "1"}


def vlookups():
    cells = table(10000)
    for r in range(1, 10001):
        cells["D%d" % r] = '=VLOOKUP("k%d",A1:B10000,2,FALSE)' % ((r * 7919) % 10000 + 1)
    return cells, {"B5": "1"}


def vlookups_formulas():
    # The table's values are formulas: every lookup reads a range of 10,000
    # formula cells, which the ordering must not multiply out.
    cells = table(10000)
    for r in range(1, 10001):
        cells["B%d" % r] = "=%d*3" % r
        cells["D%d" % r] = '=VLOOKUP("k%d",A1:B10000,2,FALSE)' % ((r * 7919) % 10000 + 1)
    return cells, {"B5": "=1"}


def matches():
    cells = {"A%d" % r: str(r * 2) for r in range(1, 100001)}
    for r in range(1, 10001):
        cells["D%d" % r] = "=MATCH(%d,A1:A100000,1)" % ((r * 7919) % 200000)
    return cells, {"A5": "11"}


def sort_unique():
    cells = {"A%d" % r: "w%d" % ((r * 7919) % 5000) for r in range(1, 100001)}
    cells["C1"] = "=SORT(A1:A100000)"
    cells["E1"] = "=UNIQUE(A1:A100000)"
    return cells, {"A5": "zz"}


def dsums():
    cells = {"A1": "Name", "B1": "Region", "C1": "Sales", "F1": "Region", "F2": "East"}
    for r in range(2, 1002):
        cells["A%d" % r] = "n%d" % r
        cells["B%d" % r] = ("East", "West", "North")[r % 3]
        cells["C%d" % r] = str(r)
    for r in range(1, 10001):
        cells["H%d" % r] = '=DSUM(A1:C1001,"Sales",F1:F2)+%d' % r
    return cells, {"C10": "5"}


CASES = [("10,000 XLOOKUP exact into 10,000 rows", xlookups),
         ("10,000 VLOOKUP exact into 10,000 rows", vlookups),
         ("10,000 VLOOKUP exact into 10,000 rows of formulas", vlookups_formulas),
         ("10,000 sorted MATCH type 1 into 100,000 rows", matches),
         ("SORT and UNIQUE of 100,000 cells", sort_unique),
         ("10,000 DSUM over 1,000 rows", dsums)]


def timed(call, cells, edit):
    t0 = time.perf_counter()
    call({"cells": cells})
    first = time.perf_counter() - t0
    t0 = time.perf_counter()
    call({"cells": edit})
    return first, time.perf_counter() - t0


def main():
    only = os.environ.get("CASES")
    print("case | harness first | harness edit | server first | server edit")
    for name, make in CASES:
        if only and make.__name__ not in only.split(","):
            continue
        cells, edit = make()
        with tempfile.TemporaryDirectory(prefix="sarnet-mcp-") as work:
            app = App(DOC, work)
            h = timed(lambda a: app.call("write", server_json(a)), cells, edit)
        root, tmp = folders()
        s = Server(root, tmp)
        s.send("initialize", {})
        v = timed(lambda a: s.tool("write_cells", a), cells, edit)
        s.close()
        print("%s | %.2f s | %.2f s | %.2f s | %.2f s" % (name, h[0], h[1], v[0], v[1]))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
