# pd.concat of two frames, to_datetime of date texts and describe, timed under korvo
# and Debian's python3 with pandas (best of runs, ms, one core). Run as
#   taskset -c 0 build/bin/korvo run bench/pandas_pkg/frame_kernels.py
#   taskset -c 0 /usr/bin/python3 bench/pandas_pkg/frame_kernels.py
import random
import time
import pandas as pd


def best(f, n=5):
    t = 9e9
    for _ in range(n):
        s = time.perf_counter()
        f()
        t = min(t, time.perf_counter() - s)
    return round(t * 1000, 2)


random.seed(1)
n = 200000
a = pd.DataFrame({"x": [random.random() for _ in range(n)], "n": [random.randint(0, 99) for _ in range(n)]})
b = pd.DataFrame({"x": [random.random() if random.random() > 0.1 else None for _ in range(n)],
                  "n": [random.randint(0, 99) for _ in range(n)]})
days = ["2024-%02d-%02d" % (random.randint(1, 12), random.randint(1, 28)) for _ in range(n)]
stamps = [d + " %02d:%02d:%02d" % (random.randint(0, 23), random.randint(0, 59), random.randint(0, 59)) for d in days]
print("concat two frames", best(lambda: pd.concat([a, b], ignore_index=True)))
print("to_datetime dates", best(lambda: pd.to_datetime(pd.Series(days))))
print("to_datetime date times", best(lambda: pd.to_datetime(pd.Series(stamps))))
print("Series.describe", best(lambda: b["x"].describe()))
print("DataFrame.describe", best(lambda: b.describe()))
