# Writes and reads a table of N rows x 5 columns (int64, float64, text,
# boolean, timestamp as int64 microseconds) with _parquet; prints the seconds
# each call took. Usage: PARQUET_PATH=... PARQUET_ROWS=N korvo run korvo_side.py
import _parquet
import os
import time

path, n = os.environ["PARQUET_PATH"], int(os.environ["PARQUET_ROWS"])
ids = list(range(n))
prices = [i * 0.25 for i in ids]
names = ["user" + str(i * 7919 % 10000019) for i in ids]
flags = [i % 3 == 0 for i in ids]
stamps = [1600000000000000 + i * 1000000 for i in ids]

t0 = time.perf_counter()
_parquet.write(path, ["id", "price", "name", "flag", "ts"], ["int64", "float64", "str", "bool", "int64"],
               [ids, prices, names, flags, stamps])
t1 = time.perf_counter()
last_name = names[n - 1]
del ids, prices, names, flags, stamps  # read back as a later session would, without the source lists
t2 = time.perf_counter()
got_names, cols = _parquet.read(path)
t3 = time.perf_counter()
assert got_names == ["id", "price", "name", "flag", "ts"] and len(cols[2]) == n and cols[2][n - 1] == last_name
print("korvo write %.3f" % (t1 - t0))
print("korvo read %.3f" % (t3 - t2))
