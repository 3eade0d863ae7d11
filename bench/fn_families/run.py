#!/usr/bin/env python3
"""The worksheet function families at size: each book below (the
statistics, financial, date and text books here, then the lookup, array and
database books of bench/recalc_bench/lookups.py) is written in one
write_cells call (its first recalculation) through the server on our own
engine and through the CPython harness, and the two times are printed side
by side with their ratio. Not run in CI.

Usage: bench/fn_families/run.py [SERVER [DOC.krf]]
  SERVER defaults to build/bin/sarnet-mcp, DOC to the built application
  document. With SERVER "-" only the CPython harness runs.

Environment: REPEAT (best of, default 3); BOOKS (comma-separated parts of
book names: only the books whose name contains one of them run)."""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench", "sarnet_server"))
sys.path.insert(0, os.path.join(ROOT, "tests", "app"))
sys.path.insert(0, os.path.join(ROOT, "bench", "recalc_bench"))
SERVER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bin", "sarnet-mcp")
DOC = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "src", "mcp", "app", "sarnet_app.krf")
REPEAT = int(os.environ.get("REPEAT", "3"))

from harness import App  # noqa: E402
from run_transcripts import server_json  # noqa: E402
import lookups  # noqa: E402


def books():
    norm = {"A%d" % (i + 1): "=NORM.DIST(%g,5,2,TRUE)" % (i / 1000.0) for i in range(10000)}
    tinv = {"A%d" % (i + 1): "=T.INV(%g,%d)" % (0.01 + 0.98 * i / 500, 1 + i % 30) for i in range(500)}
    flows = {"A1": "-10000", "B1": "45000"}
    for r in range(2, 101):
        flows["A%d" % r] = str(100 + (r * 37) % 200)
        flows["B%d" % r] = str(45000 + 30 * (r - 1) + r % 7)
    irr = dict(flows)
    for i in range(1000):
        irr["C%d" % (i + 1)] = "=IRR(A1:A100,%d)" % i
    xirr = dict(flows)
    for i in range(1000):
        xirr["C%d" % (i + 1)] = "=XIRR(A1:A100,B1:B100,%d)" % i
    words = ("alpha", "beta", "", "gamma", "delta")
    join = {"%s%d" % (c, r): words[(r + ord(c)) % 5] for c in "ABCDEFGHIJ" for r in range(1, 1001)}
    for i in range(100):
        join["L%d" % (i + 1)] = '=LEN(TEXTJOIN(", ",TRUE,A1:J1000))+%d' % i
    days = {"H%d" % (i + 1): str(45292 + 7 * i + i % 5) for i in range(50)}
    for i in range(10000):
        days["A%d" % (i + 1)] = "=NETWORKDAYS(%d,%d,H1:H50)" % (45000 + i % 400, 45365 + i % 400)
    base = {"A%d" % (i + 1): "=ABS(%g)" % (i / 1000.0) for i in range(10000)}
    textonly = {k: v for k, v in join.items() if not v.startswith("=")}
    counta = dict(textonly)
    for i in range(100):
        counta["L%d" % (i + 1)] = "=COUNTA(A1:J1000)+%d" % i
    return [("baseline: 10,000 ABS", base), ("baseline: the 10,000 text cells alone", textonly),
            ("baseline: 100 COUNTA over the 10,000 text cells", counta),
            ("10,000 NORM.DIST", norm), ("500 T.INV", tinv),
            ("1,000 IRR over 100 flows", irr), ("1,000 XIRR over 100 flows", xirr),
            ("100 TEXTJOIN over 10,000 cells", join), ("10,000 NETWORKDAYS, a year, 50 holidays", days)] + \
        [(name, make()[0]) for name, make in lookups.CASES]


def harness_time(cells):
    best = None
    for _ in range(REPEAT):
        with tempfile.TemporaryDirectory() as work:
            app = App(DOC, work)
            t0 = time.perf_counter()
            app.call("write", server_json({"cells": cells}))
            t = time.perf_counter() - t0
        best = t if best is None else min(best, t)
    return best


def server_time(cells):
    from run import Server, folders
    best = None
    for _ in range(REPEAT):
        root, tmp = folders()
        s = Server(root, tmp)
        s.send("initialize", {})
        t0 = time.perf_counter()
        s.tool("write_cells", {"cells": cells})
        t = time.perf_counter() - t0
        s.close()
        best = t if best is None else min(best, t)
    return best


def main():
    only = [p for p in os.environ.get("BOOKS", "").split(",") if p]
    print("| book | server | CPython harness | ratio |")
    print("|---|---|---|---|")
    for name, cells in books():
        if only and not any(p in name for p in only):
            continue
        p = harness_time(cells)
        if SERVER == "-":
            print("| %s | - | %.0f ms | - |" % (name, p * 1e3))
            continue
        s = server_time(cells)
        print("| %s | %.0f ms | %.0f ms | %.2f |" % (name, s * 1e3, p * 1e3, s / p))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
