# Series and frame operations whose loops moved from the language into
# _npkernels, timed under korvo and Debian's python3 with pandas (best of runs, ms).
import random
import time
import pandas as pd
def best(f, n=5):
    t = 9e9
    for _ in range(n):
        s = time.perf_counter(); f(); t = min(t, time.perf_counter() - s)
    return round(t * 1000, 2)
random.seed(1)
n = 200000
s = pd.Series([random.random() if random.random() > 0.1 else None for _ in range(n)])
df = pd.DataFrame({"a": [random.random() for _ in range(n)], "k": [random.choice(["x", "y", "z"]) for _ in range(n)]})
print("cumsum", best(lambda: s.cumsum()))
print("dropna", best(lambda: s.dropna()))
print("fillna", best(lambda: s.fillna(0.0)))
print("isna", best(lambda: s.isna()))
print("series sort_values", best(lambda: df["a"].sort_values()))
print("frame sort_values", best(lambda: df.sort_values("a")))
print("frame sort_values 2 keys", best(lambda: df.sort_values(["k", "a"])))
