#!/usr/bin/env python3
"""An edit and the repaint of the visible grid on a sheet of 1,000 and of
1,000,000 rows, through sarnet-mcp: `write_cells` changes one number that a
formula and a total read; the application recalculates incrementally and
rebuilds the grid rows that changed. The sheet is numbers in column A, a
formula beside each of the first 1,000 and a total of them. Opening the
book (the full calculation and the first full repaint of one page of rows)
is timed beside it. No outside program repaints a grid headless: the
1,000-row sheet is the reference. Not run in CI.

Usage: bench/grid_bench/run.py [EDITS]
Environment: SERVER (default build/bin/sarnet-mcp)."""
import json
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from chart_bench.run import Server  # noqa: E402  (the server driven over its pipes)

EDITS = int(sys.argv[1]) if len(sys.argv) > 1 else 20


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
            check = srv.call("read_range", range="B500:C1")
        finally:
            srv.close()
    return opened, min(times), statistics.median(times), check


def main():
    print("| rows | open s | edit + repaint best ms | median ms |")
    print("|---|---|---|---|")
    for rows in (1000, 1000000):
        opened, best, med, _ = run(rows)
        print("| %d | %.2f | %.1f | %.1f |" % (rows, opened, best * 1000, med * 1000))


if __name__ == "__main__":
    main()
