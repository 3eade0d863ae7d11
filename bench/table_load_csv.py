# Loading a large CSV file of mixed number and text columns, then sorting
# and filtering it: datatable under korvo, pandas' read_csv under CPython
# (Debian's python3-pandas; run with PYTHON=/usr/bin/python3). The file
# (ROWS rows, 10 million by default, about 1 GB) is written once to /tmp
# and reused; the first run pays for writing it. With BENCH_DETAIL set, the
# phases' times, rows per second and the process's peak memory go to
# standard error.
import os
import time

ROWS = int(os.environ.get("ROWS", "10000000"))
PATH = "/tmp/korvo_bench_table_%d_wide.csv" % ROWS


def write_file():
    regions = ["North", "South", "East", "West", "Central"]
    states = ["open", "shipped", "closed", "pending"]
    tmp = PATH + ".part"
    with open(tmp, "w") as f:
        f.write("id,price,qty,region,customer,date,weight,status,note\n")
        step = 100000
        for lo in range(0, ROWS, step):
            f.write("".join(
                "%d,%d.%02d,%d,%s,cust%d,2024-%02d-%02d,%d.%03d,%s,item number %d of the order book\n"
                % (i, (i * 7919) % 100000, i % 100, (i * 31) % 1000, regions[i % 5], (i * 104729) % 200000,
                   i % 12 + 1, i % 28 + 1, (i * 13) % 500, i % 1000, states[i % 4], i)
                for i in range(lo, min(lo + step, ROWS))))
    os.rename(tmp, PATH)


def peak_mb():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) // 1024
    return 0


if not os.path.exists(PATH):
    write_file()

try:
    import datatable as dt
except ImportError:
    dt = None

t0 = time.perf_counter()
if dt:
    t = dt.load_csv(PATH)
    t1 = time.perf_counter()
    n = int(dt.info(t)["rows"])
    dt.sort(t, "price", False)
    top = dt.rows(t, 0, 1)[0][0]
    t2 = time.perf_counter()
    kept = dt.set_filter(t, "qty", ">", 500)
    total = dt.stats(t, "price")["sum"]
else:
    import pandas as pd
    df = pd.read_csv(PATH)
    t1 = time.perf_counter()
    n = len(df)
    s = df.sort_values("price", ascending=False, kind="stable")
    top = str(s["id"].iloc[0])
    t2 = time.perf_counter()
    f = df[df["qty"] > 500]
    kept = len(f)
    total = float(f["price"].sum())
t3 = time.perf_counter()
print(n, top, kept, round(total, 2))
if os.environ.get("BENCH_DETAIL"):
    import sys
    sys.stderr.write("load %.2f s (%.0f rows/s), sort %.2f s, filter+sum %.2f s, peak %d MB\n"
                     % (t1 - t0, n / (t1 - t0), t2 - t1, t3 - t2, peak_mb()))
