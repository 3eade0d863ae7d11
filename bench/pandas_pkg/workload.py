# Everyday pandas code, run unchanged by korvo's pandas module and by
# Debian's pandas: read a sales log from CSV, filter it, take group means
# over 1,000 stores, join it to a store table, join two
# frames of ROWS rows on an order id, pivot, and a rolling mean.
# Prints one line per step: name, best time of REPEAT runs in seconds.
# Rows: the environment variable PANDAS_BENCH_ROWS (default 10^6).
import os

import tempfile
import time
import pandas as pd

REPEAT = 3
ROWS = int(os.environ.get("PANDAS_BENCH_ROWS", "1000000"))
STORES = 1000


def best(fn):
    t = None
    for _ in range(REPEAT):
        start = time.perf_counter()
        fn()
        took = time.perf_counter() - start
        t = took if t is None or took < t else t
    return t


folder = tempfile.mkdtemp()
path = os.path.join(folder, "sales.csv")
with open(path, "w") as f:
    f.write("store,region,units,price\n")
    for i in range(ROWS):
        f.write("%d,%s,%d,%.2f\n" % ((i * 7919) % STORES, "nesw"[i % 4], i % 13, (i % 997) / 10.0))

sales = pd.read_csv(path)
stores = pd.DataFrame({"store": list(range(STORES)), "size": [s % 50 + 10 for s in range(STORES)]})
# two frames of ROWS rows each, one order id per row, in different orders
orders = pd.DataFrame({"id": [(i * 7919) % ROWS for i in range(ROWS)], "units": sales["units"]})
prices = pd.DataFrame({"id": list(range(ROWS)), "price": sales["price"]})

steps = [
    ("read_csv", lambda: pd.read_csv(path)),
    ("filter", lambda: sales[(sales["units"] > 6)]),
    ("groupby_mean", lambda: sales.groupby("store")["price"].mean()),
    ("groupby_frame", lambda: sales[["store", "units", "price"]].groupby("store").sum()),
    ("merge_stores", lambda: sales.merge(stores, on="store")),
    ("merge_orders", lambda: orders.merge(prices, on="id")),
    ("pivot_table", lambda: sales.pivot_table(values="units", index="store", columns="region", aggfunc="sum")),
    ("rolling_mean", lambda: sales["price"].rolling(50).mean()),
]
for name, fn in steps:
    print("%s\t%.6f" % (name, best(fn)))
os.remove(path)
os.rmdir(folder)
