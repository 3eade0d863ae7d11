#!/usr/bin/env python3
"""The data tools through the shipped server beside pandas doing the same.

- pivot: a full sheet, a header and 999,999 rows (Region of 50 items, Qty), opened once
  without and once with a pivot summing Qty by Region; the pivot's cost is
  the difference of the two open calls (each opens and calculates the
  book), and its memory the difference of the two servers' peak resident
  sizes. pandas: groupby("Region")["Qty"].sum() on the same rows already
  in a frame, and its process's peak size.
- filter: the same rows with an AutoFilter showing one region, and a
  SUBTOTAL of the shown rows, opened beside the same book unfiltered;
  pandas: isin and sum.
- DB functions: a 1,000,000-row CSV as the engine serves the DB formula
  functions (load, 1,000 lookups, 50 filtered sums; db_functions.py run by
  korvo) beside pandas doing the same (db_functions_pandas.py).
- sort: 100,000 rows sorted by Qty with a macro's Range.sort, beside
  pandas' stable sort_values.

Usage: bench/data_tools/run.py [SERVER]   (default build/bin/sarnet-mcp)
Environment: ROWS (data rows, default 999999: the sheet holds 1,000,000), SORT_ROWS (default 100000).
Not run in CI."""
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bin", "sarnet-mcp")
ROWS = int(os.environ.get("ROWS", "999999"))
SORT_ROWS = int(os.environ.get("SORT_ROWS", "100000"))
PANDAS = "/usr/bin/python3"
KORVO = os.path.join(os.path.dirname(SERVER), "korvo")
HERE = os.path.dirname(os.path.abspath(__file__))


sys.path.insert(0, os.path.join(ROOT, "bench", "sarnet_server"))
sys.argv[1:] = [SERVER]
import run as server_bench  # noqa: E402  (the server driver of the server bench)


class Server(server_bench.Server):
    def __init__(self, root):
        super().__init__(root, root)

    def tool(self, name, args):
        return json.loads(super().tool(name, args)["content"][0]["text"])

    def peak_kib(self):
        with open("/proc/%d/status" % self.p.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0


def book(path, rows, pivot=False, filtered=False):
    raw = {"A1": "Region", "B1": "Qty"}
    for i in range(rows):
        raw["A%d" % (i + 2)] = "R%02d" % (i % 50)
        raw["B%d" % (i + 2)] = str(i % 97)
    sheet = {"raw": raw, "style": {}}
    if pivot:
        sheet["pivots"] = {"D1": {"src": [0, 1, 1, rows + 1], "rows": ["Region"],
                                  "values": [{"f": "Qty", "agg": "sum"}]}}
    if filtered is not None:
        # The sum of the rows a filter shows; the filter allows one region.
        raw["D1"] = "=SUBTOTAL(9,B2:B%d)" % (rows + 1)
        if filtered:
            sheet.update({"filters": {"0": ["R07"]}, "filteron": True, "filterbox": [0, 1, 1]})
    doc = {"sheets": {"Sheet1": sheet}, "cur": "Sheet1", "order": ["Sheet1"]}
    with open(path, "w") as f:
        json.dump(doc, f)


def timed_open(root, path):
    s = Server(root)
    t0 = time.perf_counter()
    s.tool("open_workbook", {"path": path})
    secs = time.perf_counter() - t0
    peak = s.peak_kib()
    return s, secs, peak


PANDAS_PIVOT = """
import resource, sys, time, pandas as pd
n = int(sys.argv[1])
df = pd.DataFrame({"Region": ["R%02d" % (i % 50) for i in range(n)], "Qty": [i % 97 for i in range(n)]})
base = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
t0 = time.perf_counter()
got = df.groupby("Region")["Qty"].sum()
secs = time.perf_counter() - t0
print(secs, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, base, int(got.sum()))
"""

PANDAS_FILTER = """
import sys, time, pandas as pd
n = int(sys.argv[1])
df = pd.DataFrame({"Region": ["R%02d" % (i % 50) for i in range(n)], "Qty": [i % 97 for i in range(n)]})
t0 = time.perf_counter()
got = df[df["Region"].isin(["R07"])]["Qty"].sum()
print(time.perf_counter() - t0)
"""

PANDAS_SORT = """
import sys, time, pandas as pd
n = int(sys.argv[1])
df = pd.DataFrame({"Region": ["R%02d" % (i % 50) for i in range(n)], "Qty": [(i * 7919) % 1000 for i in range(n)]})
t0 = time.perf_counter()
df = df.sort_values("Qty", kind="stable")
print(time.perf_counter() - t0)
"""


def main():
    with tempfile.TemporaryDirectory() as root:
        plain = os.path.join(root, "plain.sarnet")
        piv = os.path.join(root, "pivot.sarnet")
        book(plain, ROWS, filtered=None)
        book(piv, ROWS, pivot=True, filtered=None)
        s, t_plain, m_plain = timed_open(root, plain)
        s.close()
        s, t_piv, m_piv = timed_open(root, piv)
        s.close()
        out = subprocess.run([PANDAS, "-c", PANDAS_PIVOT, str(ROWS)], capture_output=True, text=True, check=True)
        p_secs, p_peak, p_base, _ = out.stdout.split()
        print("pivot over %d rows: open %.2f s without, %.2f s with the pivot -> pivot %.2f s; "
              "peak %d MiB without, %d MiB with -> pivot %+d MiB" % (
                  ROWS, t_plain, t_piv, t_piv - t_plain, m_plain // 1024, m_piv // 1024,
                  (m_piv - m_plain) // 1024))
        print("pandas groupby sum: %.3f s; peak %d MiB (frame built: %d MiB)" % (
            float(p_secs), int(p_peak) // 1024, int(p_base) // 1024))

        unfiltered = os.path.join(root, "unfiltered.sarnet")
        filtered = os.path.join(root, "filtered.sarnet")
        book(unfiltered, ROWS)
        book(filtered, ROWS, filtered=True)
        s, t_all, _ = timed_open(root, unfiltered)
        s.close()
        s, t_filt, _ = timed_open(root, filtered)
        got = s.tool("read_range", {"range": "D1"})["values"][0][0]
        s.close()
        out = subprocess.run([PANDAS, "-c", PANDAS_FILTER, str(ROWS)], capture_output=True, text=True, check=True)
        print("filter over %d rows (SUBTOTAL of the shown rows = %s): open %.2f s unfiltered, %.2f s filtered "
              "-> filter %.2f s; pandas isin + sum %.3f s" % (ROWS, got, t_all, t_filt, t_filt - t_all,
                                                              float(out.stdout)))

        csv = os.path.join(root, "sales.csv")
        with open(csv, "w") as f:
            f.write("sku,price,country,amount\n")
            for i in range(ROWS):
                f.write("%d,%d.5,C%02d,%d\n" % (i, i % 13, i % 50, i % 101))
        for name, cmd in (("korvo datatable", [KORVO, "run", os.path.join(HERE, "db_functions.py")]),
                          ("pandas", [PANDAS, os.path.join(HERE, "db_functions_pandas.py")])):
            out = subprocess.run(cmd, capture_output=True, text=True, check=True,
                                 env=dict(os.environ, DB_CSV=csv)).stdout.split()
            print("DB functions over %d rows, %s: load %.2f s, 1,000 lookups %.3f s, 50 filtered sums %.3f s "
                  "(checks %s %s)" % (ROWS, name, float(out[0]), float(out[1]), float(out[2]), out[3], out[4]))

        s = Server(root)
        cells = {"A1": "Region", "B1": "Qty"}
        for i in range(SORT_ROWS):
            cells["A%d" % (i + 2)] = "R%02d" % (i % 50)
            cells["B%d" % (i + 2)] = str((i * 7919) % 1000)
        s.tool("write_cells", {"cells": cells})
        t0 = time.perf_counter()
        s.tool("run_macro", {"code": 'Range("A1:B%d").sort("Qty")' % (SORT_ROWS + 1)})
        t_sort = time.perf_counter() - t0
        s.close()
        out = subprocess.run([PANDAS, "-c", PANDAS_SORT, str(SORT_ROWS)], capture_output=True, text=True, check=True)
        print("sort of %d rows: macro Range.sort %.2f s (with the recalculation); pandas sort_values %.3f s" % (
            SORT_ROWS, t_sort, float(out.stdout)))


main()
