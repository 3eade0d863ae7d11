#!/usr/bin/env python3
"""Opening, recalculating and saving an .xlsx: N numeric cells and N/5
formulas (a filled-down column over them and a few totals), written by
openpyxl. For each size: the application under the CPython 3.11 harness
(open_workbook, a full recalc, save_workbook to .xlsx) beside openpyxl's
load_workbook of the same file, and the same three tool calls through
sarnet-mcp when its engine is built in. Two sizes, 10,000 and 100,000 cells
by default, show whether any step grows faster than the cells. Not run in CI.

Usage: bench/xlsx_bench/run.py [SIZES...]
Environment: OPENPYXL_PYTHON (a Python with openpyxl, default
/usr/bin/python3), SERVER (default build/bin/sarnet-mcp), DOC (the built
application document), REPEAT (default 3; the best counts)."""
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DOC = os.environ.get("DOC", os.path.join(ROOT, "build", "src", "mcp", "app", "sarnet_app.krf"))
SERVER = os.environ.get("SERVER", os.path.join(ROOT, "build", "bin", "sarnet-mcp"))
PEER = os.environ.get("OPENPYXL_PYTHON", "/usr/bin/python3")
REPEAT = int(os.environ.get("REPEAT", "3"))

sys.path.insert(0, os.path.join(ROOT, "tests", "app"))
from harness import App  # noqa: E402
from run_transcripts import server_json  # noqa: E402

MAKE = r"""
import sys, openpyxl
n, path = int(sys.argv[1]), sys.argv[2]
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet("Data")
cols = 5
rows = n // cols
for r in range(1, rows + 1):
    vals = [r * 1.5 + c for c in range(cols)]
    # one formula per row: 20,000 formulas for 100,000 numbers
    ws.append(vals + ["=A%d*2+B%d-C%d" % (r, r, r)])
wb.save(path)
"""

LOAD = r"""
import sys, time, openpyxl
best = 1e9
for _ in range(int(sys.argv[2])):
    t = time.perf_counter()
    wb = openpyxl.load_workbook(sys.argv[1])
    best = min(best, time.perf_counter() - t)
print(best)
"""


def best_of(fn):
    best = None
    for _ in range(REPEAT):
        t0 = time.perf_counter()
        fn()
        dt = time.perf_counter() - t0
        best = dt if best is None or dt < best else best
    return best


def harness_case(path, out):
    work = tempfile.mkdtemp(prefix="sarnet-bench-")
    app = App(DOC, work)

    def call(op, args):
        ans = json.loads(app.call(op, server_json(args)))
        if not ans.get("ok"):
            raise SystemExit("%s failed: %s" % (op, ans.get("error")))
    t_open = best_of(lambda: call("open", {"path": path}))
    t_recalc = best_of(lambda: app.fire("recalc"))
    t_save = best_of(lambda: call("save", {"path": out}))
    return t_open, t_recalc, t_save


def server_case(path, out, root):
    env = dict(os.environ, SARNET_MCP_ROOT=root, TMPDIR=tempfile.mkdtemp())
    p = subprocess.Popen([SERVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         cwd=root, env=env)
    n = [0]

    def send(method, params):
        n[0] += 1
        p.stdin.write((json.dumps({"jsonrpc": "2.0", "id": n[0], "method": method, "params": params}) + "\n").encode())
        p.stdin.flush()
        return json.loads(p.stdout.readline())

    def tool(name, args):
        r = send("tools/call", {"name": name, "arguments": args})["result"]
        if r.get("isError"):
            raise RuntimeError(r["content"][0]["text"])
    try:
        send("initialize", {})
        t_open = best_of(lambda: tool("open_workbook", {"path": path}))
        # a write of one cell outside the data: the recalculation it starts
        t_recalc = best_of(lambda: tool("write_cells", {"cells": {"AZ1": "=1"}}))
        t_save = best_of(lambda: tool("save_workbook", {"path": out}))
        return t_open, t_recalc, t_save
    except RuntimeError as e:
        return str(e)
    finally:
        p.stdin.close()
        p.wait()


def main(argv):
    sizes = [int(a) for a in argv[1:]] or [10000, 100000]
    print("harness: %s; openpyxl under %s; best of %d" % (sys.executable, PEER, REPEAT))
    print("| cells + formulas | file | open (harness) | recalc | save | openpyxl load_workbook | open / recalc / save (sarnet-mcp) |")
    print("|---|---|---|---|---|---|---|")
    for n in sizes:
        root = os.path.realpath(tempfile.mkdtemp(prefix="sarnet-bench-root-"))
        path = os.path.join(root, "in%d.xlsx" % n)
        subprocess.run([PEER, "-c", MAKE, str(n), path], check=True)
        out = os.path.join(root, "out.xlsx")
        h = harness_case(path, out)
        peer = float(subprocess.run([PEER, "-c", LOAD, path, str(REPEAT)], check=True, capture_output=True,
                                    text=True).stdout)
        s = server_case(path, os.path.join(root, "server.xlsx"), root) if os.path.exists(SERVER) else "no server"
        stext = s if isinstance(s, str) else "%.0f / %.0f / %.0f ms" % tuple(x * 1e3 for x in s)
        print("| %d + %d | %.1f MB | %.0f ms | %.0f ms | %.0f ms | %.0f ms | %s |" % (
            n, n // 5, os.path.getsize(path) / 1e6, h[0] * 1e3, h[1] * 1e3, h[2] * 1e3, peer * 1e3, stext))


if __name__ == "__main__":
    main(sys.argv)
