#!/usr/bin/env python3
"""An edit and the repaint of the visible grid on a sheet of 1,000 and of
1,000,000 rows, through sarnet-mcp: `write_cells` changes one number that a
formula and a total read; the application recalculates incrementally and
rebuilds the grid rows that changed. The sheet is numbers in column A, a
formula beside each of the first 1,000 and a total of them. Opening the
book (the full calculation and the first full repaint of one page of rows)
is timed beside it. The reference is the same application script run by
CPython 3.11 (tests/app/harness.py stands in for the forms runtime), given
the same book and the same edits; no outside program repaints this grid.
Not run in CI.

A second table times a format command on the same books: a cell selected
and Bold toggled on it, fired at the application document's headless
preview as the desktop fires them (build/bench/grid_format_bench, built
with `cmake --build build --target grid_format_bench`), beside the same
events fired at the script under CPython 3.11; these are CPU times. Given
BEFORE_DOC (the document of an older build), its row is added.

Usage: bench/grid_bench/run.py [EDITS]
Environment: SERVER (default build/bin/sarnet-mcp), DOC (default the
build's sarnet_app.krf), CPYTHON (default CPython 3.11 of pyenv),
FORMAT_BENCH (default build/bench/grid_format_bench), BEFORE_DOC."""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from chart_bench.run import Server  # noqa: E402  (the server driven over its pipes)

EDITS = int(sys.argv[1]) if len(sys.argv) > 1 else 20
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DOC = os.environ.get("DOC", os.path.join(ROOT, "build", "src", "mcp", "app", "sarnet_app.krf"))
CPYTHON = os.environ.get("CPYTHON", "/root/.pyenv/versions/3.11.7/bin/python3")
FORMAT_BENCH = os.environ.get("FORMAT_BENCH", os.path.join(ROOT, "build", "bench", "grid_format_bench"))
BEFORE_DOC = os.environ.get("BEFORE_DOC")
ROUNDS = 20

# The CPython side: the harness's McpCall on the same book, timed in-process.
CPY_DRIVER = r"""
import json, os, sys, time
sys.path.insert(0, sys.argv[1])
from harness import App
doc, book, edits = sys.argv[2], sys.argv[3], int(sys.argv[4])
os.chdir(os.path.dirname(book))
app = App(doc, os.path.dirname(book))
t = time.perf_counter()
app.call("open", json.dumps({"path": book}))
opened = time.perf_counter() - t
times = []
for i in range(edits):
    t = time.perf_counter()
    app.call("write", json.dumps({"cells": {"A500": str(i)}}))
    times.append(time.perf_counter() - t)
print(json.dumps([opened, times]))
"""


# The format command under CPython: the same events, timed in-process.
CPY_FORMAT_DRIVER = r"""
import json, os, sys, time
sys.path.insert(0, sys.argv[1])
from harness import App
doc, book, rounds = sys.argv[2], sys.argv[3], int(sys.argv[4])
os.chdir(os.path.dirname(book))
app = App(doc, os.path.dirname(book))
app.call("open", json.dumps({"path": book}))
t = time.process_time()
app.fire("mRecalc_Click")
full = time.process_time() - t
times = []
for i in range(rounds):
    t = time.process_time()
    app.fire("Sheet_CellSelect", 20 + i % 30, 1)
    app.fire("mBold_Click")
    times.append(time.process_time() - t)
print(json.dumps({"full": full, "rounds": times}))
"""


def make_book(srv, root, rows):
    # A saved book of our own, given its rows as the file holds them.
    path = os.path.join(root, "rows%d.sarnet" % rows)
    srv.call("write_cells", cells={"A1": "1"})
    srv.call("save_workbook", path=path)
    with open(path) as f:
        doc = json.load(f)
    raw = {"A%d" % r: str(r % 97) for r in range(1, rows + 1)}
    for r in range(1, 1001):
        raw["B%d" % r] = "=A%d*2" % r
    raw["C1"] = "=SUM(B1:B1000)"
    doc["sheets"]["Sheet1"]["raw"] = raw
    with open(path, "w") as f:
        json.dump(doc, f)
    return path


def run(rows):
    with tempfile.TemporaryDirectory(prefix="grid-bench-") as root:
        srv = Server(root, root)
        try:
            path = make_book(srv, root, rows)
            t = time.perf_counter()
            srv.call("open_workbook", path=path)
            opened = time.perf_counter() - t
            times = []
            for i in range(EDITS):
                t = time.perf_counter()
                got = srv.call("write_cells", cells={"A500": str(i)})
                times.append(time.perf_counter() - t)
            assert got["values"]["A500"] == EDITS - 1
        finally:
            srv.close()
        out = subprocess.run([CPYTHON, "-c", CPY_DRIVER, os.path.join(ROOT, "tests", "app"), DOC, path, str(EDITS)],
                             check=True, capture_output=True, text=True, timeout=3600).stdout
        cpy_open, cpy_times = json.loads(out.strip().splitlines()[-1])
    return (opened, min(times), statistics.median(times)), (cpy_open, min(cpy_times), statistics.median(cpy_times))


def run_format(rows):
    # [(side, recalculation and full repaint s, best round s, median round s,
    # the runtime's own cost of two events or None)] for one book.
    with tempfile.TemporaryDirectory(prefix="grid-bench-") as root:
        srv = Server(root, root)
        try:
            path = make_book(srv, root, rows)
        finally:
            srv.close()
        sides = [("korvo", [FORMAT_BENCH, DOC, path, str(ROUNDS)])]
        if BEFORE_DOC:
            sides.append(("korvo, before", [FORMAT_BENCH, BEFORE_DOC, path, str(ROUNDS)]))
        sides.append(("CPython 3.11", [CPYTHON, "-c", CPY_FORMAT_DRIVER, os.path.join(ROOT, "tests", "app"), DOC, path,
                                       str(ROUNDS)]))
        out = []
        for side, cmd in sides:
            text = subprocess.run(cmd, check=True, capture_output=True, text=True, timeout=3600, cwd=root).stdout
            got = json.loads(text.strip().splitlines()[-1])
            out.append((side, got["full"], min(got["rounds"]), statistics.median(got["rounds"]), got.get("floor")))
    return out


def main():
    print("| rows | side | open s | edit + repaint best ms | median ms |")
    print("|---|---|---|---|---|")
    for rows in (1000, 1000000):
        ours, cpy = run(rows)
        for side, (opened, best, med) in (("korvo", ours), ("CPython 3.11", cpy)):
            print("| %d | %s | %.2f | %.2f | %.2f |" % (rows, side, opened, best * 1000, med * 1000))
    print()
    print("| rows | side | recalc + full repaint CPU s | select + Bold best CPU ms | median CPU ms |"
          " two empty events CPU ms |")
    print("|---|---|---|---|---|---|")
    for rows in (1000, 1000000):
        for side, full, best, med, floor in run_format(rows):
            print("| %d | %s | %.3f | %.2f | %.2f | %s |" % (rows, side, full, best * 1000, med * 1000,
                                                            "-" if floor is None else "%.2f" % (floor * 1000)))


if __name__ == "__main__":
    main()
