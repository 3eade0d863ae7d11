# The pandas twin of db_functions.py: the same load, 1,000 lookups by key
# and 50 filtered sums. Run by Debian's python3 with python3-pandas.
import os
import time

import pandas as pd

path = os.environ["DB_CSV"]
t0 = time.perf_counter()
df = pd.read_csv(path)
t_load = time.perf_counter() - t0

t0 = time.perf_counter()
by_sku = df.set_index("sku")
total = 0.0
for k in range(0, 1000000, 1000):
    total += by_sku.loc[k, "price"]
t_lookup = time.perf_counter() - t0

t0 = time.perf_counter()
sums = 0.0
for c in range(50):
    sums += df[df["country"] == "C%02d" % c]["amount"].sum()
t_sum = time.perf_counter() - t0
print(t_load, t_lookup, t_sum, total, sums)
