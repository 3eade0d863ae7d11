#!/usr/bin/env python3
"""An X-Y chart of N points (100,000 by default) through sarnet-mcp: the
points come from an .xlsx written by openpyxl; the steps timed are the
chart drawn by a macro (the spec built from the computed values and handed
to the chart control), a redraw after an edit of one of its cells, and
save_workbook to .xlsx with the chart as DrawingML. Beside them LibreOffice
headless converts the same saved file to PDF (it opens the package and
draws the chart) and to .xlsx. Not run in CI.

Usage: bench/chart_bench/run.py [N]
Environment: SERVER (default build/bin/sarnet-mcp), OPENPYXL_PYTHON
(default /usr/bin/python3), REPEAT (default 3; the best counts)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVER = os.environ.get("SERVER", os.path.join(ROOT, "build", "bin", "sarnet-mcp"))
PEER = os.environ.get("OPENPYXL_PYTHON", "/usr/bin/python3")
REPEAT = int(os.environ.get("REPEAT", "3"))
SOFFICE = shutil.which("soffice") or shutil.which("libreoffice")

MAKE = r"""
import math, sys, openpyxl
n, path = int(sys.argv[1]), sys.argv[2]
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet("Data")
for i in range(n):
    x = i / 100.0
    ws.append([x, math.sin(x) * math.exp(-x / 500.0)])
wb.save(path)
"""


class Server:
    def __init__(self, root, tmp):
        env = dict(os.environ, SARNET_MCP_ROOT=root, TMPDIR=tmp, HOME=root)
        self.p = subprocess.Popen([SERVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, cwd=root, env=env)
        self.n = 0
        self.request("initialize", {})

    def request(self, method, params):
        self.n += 1
        self.p.stdin.write((json.dumps({"jsonrpc": "2.0", "id": self.n, "method": method, "params": params})
                            + "\n").encode())
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def call(self, tool, **args):
        r = self.request("tools/call", {"name": tool, "arguments": args})["result"]
        if r.get("isError"):
            raise SystemExit(tool + " failed: " + r["content"][0]["text"])
        return json.loads(r["content"][0]["text"])

    def timed(self, tool, **args):
        t = time.perf_counter()
        self.call(tool, **args)
        return time.perf_counter() - t

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def soffice(src, fmt, outdir):
    profile = tempfile.mkdtemp(prefix="lo-profile-")
    try:
        t = time.perf_counter()
        subprocess.run([SOFFICE, "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                        "--convert-to", fmt, "--outdir", outdir, src],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900)
        return time.perf_counter() - t
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    work = tempfile.mkdtemp(prefix="chart-bench-")
    root = os.path.join(work, "root")
    tmp = os.path.join(work, "tmp")
    os.mkdir(root)
    os.mkdir(tmp)
    src = os.path.join(root, "points.xlsx")
    subprocess.run([PEER, "-c", MAKE, str(n), src], check=True)
    best = {"draw": 1e9, "redraw": 1e9, "save": 1e9}
    out = os.path.join(root, "chart.xlsx")
    for _ in range(REPEAT):
        s = Server(root, tmp)
        s.call("open_workbook", path=src)
        plot = 'Plot("A1:A%d", "B1:B%d")' % (n, n)
        best["draw"] = min(best["draw"], s.timed("run_macro", code=plot))
        best["redraw"] = min(best["redraw"], s.timed("write_cells", cells={"B2": "0.5"}))
        best["save"] = min(best["save"], s.timed("save_workbook", path=out))
        s.close()
    size = os.path.getsize(out)
    lo = {}
    if SOFFICE:
        for fmt in ("pdf", "xlsx:Calc MS Excel 2007 XML"):
            d = tempfile.mkdtemp(dir=work)
            lo[fmt.split(":")[0]] = min(soffice(out, fmt, d) for _ in range(max(1, REPEAT - 1)))
    print("points %d, saved .xlsx %.1f MB" % (n, size / 1e6))
    print("sarnet-mcp: Plot macro %.0f ms, redraw after an edit %.0f ms, save_workbook .xlsx %.0f ms"
          % (best["draw"] * 1e3, best["redraw"] * 1e3, best["save"] * 1e3))
    for k, v in lo.items():
        print("LibreOffice --convert-to %s of the saved file: %.0f ms" % (k, v * 1e3))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
