# The module's own texts: the printed forms of series and frames, its error
# messages, and files written whole through a temporary name.
import os
import pandas as pd

tmp = os.environ["TMPDIR"]

print(pd.Series([10, 20], index=["a", "b"], name="n"))
print(pd.Series(["x", None]))
print(pd.DataFrame({"k": ["b", "a"], "value": [1.5, 22]}, index=[7, 8]))
print(repr(pd.Interval(0, 5)))
print(pd.DataFrame({"a": [1, 2]}).groupby("a").size())


def fails(f):
    try:
        f()
    except Exception as exc:
        print(type(exc).__name__ + ": " + str(exc))
    else:
        print("no error")


df = pd.DataFrame({"k": ["b", "a", "b"], "v": [1, 2, 3]})
fails(lambda: pd.DataFrame("text"))
fails(lambda: pd.Series(["a"]) + 1)
fails(lambda: pd.date_range("2024-01-01", periods=3, freq="M"))
fails(lambda: pd.Series([1], index=["2024-01-01"]).resample("fortnight"))
print(df.groupby("k").agg("median")["v"].tolist(), df.groupby("k")["v"].agg("first").tolist())
print(df.pivot_table(values="v", index="k", columns="k", aggfunc="mode")["b"].tolist())
fails(lambda: df.merge(df, on="k", how="cross"))
fails(lambda: pd.Series([1, 2], index=["a", "b"])["z"])

# A write replaces the target whole and leaves no temporary file behind.
path = os.path.join(tmp, "out.csv")
with open(path, "w") as f:
    f.write("old text that is longer than the new one\n" * 10)
df.to_csv(path, index=False)
print(repr(open(path).read()))
print(sorted(os.listdir(tmp)))
try:
    df.to_csv(os.path.join(tmp, "missing", "x.csv"))
except OSError as exc:
    print(type(exc).__name__)
print(sorted(os.listdir(tmp)))

# Parquet keeps column order and kinds.
pq = os.path.join(tmp, "t.parquet")
pd.DataFrame({"b": [1, 2], "a": ["x", None], "f": [1, None]}).to_parquet(pq)
back = pd.read_parquet(pq)
print(back.columns, list(back.dtypes), back["a"].tolist(), back["f"].tolist())

# Expanding minima, maxima and sums are the values' own; the count is a float.
e = pd.Series([3, 1, 2]).expanding()
print(e.min().tolist(), e.max().tolist(), e.sum().tolist(), e.count().tolist())

# Grouping by any other method name sums; pivot_table's other aggfuncs take
# the mean; a list of key columns is refused by name.
df = pd.DataFrame({"k": ["a", "b", "a"], "v": [1, 2, 3], "w": [1.5, 2.5, 3.5]})
print(df.groupby("k")["v"].agg("total").tolist(), df.groupby("k").agg("SUM")["w"].tolist())
print(df.pivot_table(values="v", index="k", columns="k", aggfunc=len)["a"].tolist())
try:
    df.groupby(["k", "w"])
except NotImplementedError as e:
    print(e)

# The native running sum gives what the language's running loop gives.
for vals in ([1.0, None, 3.0, None, -2.5], [-0.0, 1.0], [1, 2, 3], [2 ** 52, 2 ** 52, 5], [float("nan")]):
    s = pd.Series(vals)
    print(s.cumsum().tolist() == s._running(lambda a, v: a + v, None).tolist(), s.cumsum().dtype)

# Missing values of numeric columns found natively: the results, dtypes
# included, are those of the language's loops over the values.
for vals in ([1.0, None, 3.0], [1, 2, 3], [True, False], [None, None], [-0.0, float("nan")]):
    s = pd.Series(vals, index=list("abcde"[:len(vals)]), name="n")
    d = s.dropna()
    print(d.tolist(), list(d.index), d.dtype, s.isna().tolist(), s.notna().tolist(),
          s.fillna(7).tolist(), s.fillna(7).dtype, s.fillna(2.5).tolist(), s.fillna("x").tolist())

# sort_values: a stable sort on the key tuples, equal keys in their order
# either way; a series sorts its present values and puts the missing last.
import random
random.seed(7)
agree = 0
for trial in range(120):
    n = random.randint(0, 25)
    pick = [[1.5, -0.0, 0.0, 2.0, 3.25], [-3, 0, 2, 5], [True, False], ["b", "a", "é", "ab", "Z", ""]][trial % 4]
    t = [random.choice(["x", "y", "z"]) for _ in range(n)]
    v = [random.choice(pick) for _ in range(n)]
    w = [random.randint(0, 2) for _ in range(n)]
    df = pd.DataFrame({"t": t, "v": v, "w": w})
    for by in (["t"], ["t", "w"], ["w", "v"], ["v"]):
        cols = {"t": t, "v": v, "w": w}
        for asc in (True, False):
            want = sorted(range(n), key=lambda r: tuple(cols[c][r] for c in by), reverse=not asc)
            agree += list(df.sort_values(by, asc).index) == want
    sv = [None if random.random() < 0.2 else x for x in v] if trial % 4 == 0 else v
    s = pd.Series(sv)
    present = [i for i in range(n) if sv[i] is not None]
    for asc in (True, False):
        want = sorted(present, key=lambda i: sv[i], reverse=not asc) + [i for i in range(n) if sv[i] is None]
        agree += list(s.sort_values(asc).index) == want
print("sort orders agree:", agree, "of", 120 * 10)
