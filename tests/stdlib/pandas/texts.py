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

# to_datetime: the date rule (strip, "T" for the space, int() of the date
# and clock fields, int(float()) of the seconds) applied value by value must
# give what the whole call gives, errors included, whichever texts a list
# mixes.
import datetime


def by_rule(v):
    text = str(v).strip().replace("T", " ")
    day, clock = text.split(" ", 1) if " " in text else (text, "00:00:00")
    y, m, d = [int(p) for p in day.split("-")]
    parts = clock.strip().split(":")
    parts += ["0"] * (3 - len(parts))
    return datetime.datetime(y, m, d, int(parts[0]), int(parts[1]), int(float(parts[2])))


def outcome(fn):
    try:
        return fn()
    except Exception as e:
        return type(e).__name__


date_texts = [
    ["2024-01-05", "2024-01-05 10:20:30", "2024-01-05T10:20", "1999-12-31 23:59:59.999"],
    ["  2024-02-29 7  ", "0001-01-01 00:00:00", "9999-12-31T23:59:59", "2024-1-5 1:2:3.5"],
    ["2024-01-05 10:20:30:40", "2024-01-05 1_0:20", "2024-01-05  10:20", "2024-01-05 10 : 20"],
    ["2024-01-05 10:20:59.99999999999999999", "2024-01-05 10:20:1e1", "2024-01-05TT10:00", "2024-01-05 10:00T"],
    ["2024-01-05 10T:20"], ["T2024-01-05"],
    ["2023-02-29"], ["2024-13-01"], ["2024-01-05 24:00"], ["2024-01-05 10:60"], ["2024-01-05 10:20:60"],
    ["2024-01-05T"], ["2024-01"], ["2024-01-05 x"], ["10000-01-01"], ["2024-01-05 10:20:30.5.5"],
    ["2024-01-05", 20240105], ["2024-01-05", datetime.date(2024, 1, 6)], [],
]
agree = 0
for texts in date_texts:
    want = outcome(lambda: [by_rule(v) if not isinstance(v, datetime.date) else
                            (v if isinstance(v, datetime.datetime) else datetime.datetime(v.year, v.month, v.day))
                            for v in texts])
    got = outcome(lambda: pd.to_datetime(texts))
    s = outcome(lambda: pd.to_datetime(pd.Series(texts, name="d")).tolist())
    if got == want and s == want:
        agree += 1
    else:
        print("to_datetime differs:", texts, got, want)
print("to_datetime agrees:", agree, "of", len(date_texts))

# concat: each frame in turn gives its values of the first frame's columns
# (None where it lacks one), the result built as from those lists.
def concat_by_lists(frames):
    names = list(frames[0].columns)
    out = {c: [] for c in names}
    for f in frames:
        for c in names:
            out[c].extend(f[c].tolist() if c in f.columns else [None] * len(f))
    return pd.DataFrame(out, columns=names)


def frame_view(f):
    return [list(f.columns), list(f.index), [str(t) for t in f.dtypes], [f[c].tolist() for c in f.columns]]


nan = float("nan")
parts = {
    "floats": pd.DataFrame({"a": [1.5, nan, -0.0], "b": [1, 2, 3]}),
    "ints": pd.DataFrame({"a": [4, 5], "b": [6, 7]}),
    "bools": pd.DataFrame({"a": [True, False], "b": [False, True]}),
    "texts": pd.DataFrame({"a": ["x", None], "b": [1, 1]}),
    "lacks_b": pd.DataFrame({"a": [2.5]}),
    "extra": pd.DataFrame({"b": [9], "a": [8], "c": [0]}),
    "empty": pd.DataFrame({"a": [], "b": []}),
    "no_rows": pd.DataFrame(),
}
combos = [("floats", "floats"), ("floats", "ints"), ("ints", "ints"), ("ints", "bools"), ("bools", "bools"),
          ("floats", "texts"), ("ints", "lacks_b"), ("floats", "extra"), ("empty", "ints"), ("ints", "empty"),
          ("empty", "empty"), ("ints", "no_rows", "floats"), ("floats",)]
agree = 0
for combo in combos:
    frames = [parts[k] for k in combo]
    got, want = frame_view(pd.concat(frames)), frame_view(concat_by_lists(frames))
    if repr(got) == repr(want):
        agree += 1
    else:
        print("concat differs:", combo, got, want)
for a, b in ([[1, 2], [3]], [[1.5, nan], [2]], [[True], [False]], [["x"], [1]], [[], [1, 2]]):
    sa, sb = pd.Series(a, name="s"), pd.Series(b, index=[7] * len(b))
    got = pd.concat([sa, sb])
    want = pd.Series(a + b, index=list(sa.index) + list(sb.index), name="s")
    got, want = [[s.tolist(), list(s.index), str(s.dtype), s.name] for s in (got, want)]
    if repr(got) == repr(want):
        agree += 1
    else:
        print("concat differs:", a, b, got, want)
print("concat agrees:", agree, "of", len(combos) + 5)
