# Sorting, counting, rolling windows and grouping.
import _npcore as np
from npshow import show, buf, nan, inf

for label, fn, args in [
    ("sort1d", np.sort1d, (buf([3, nan, 1, 2]),)),
    ("sort1d int64", np.sort1d, (buf([3, -2**63, 2**63 - 1, 0]),)),
    ("sort1d empty", np.sort1d, (buf([], "float64"),)),
    ("sort1d f32", np.sort1d, (np.astype(buf([2.0, 1.0]), "float32"),)),
    ("sortedat", np.sortedat, (buf([5.0, nan, 1.0, 4.0, 2.0, 3.0]), [5, 0, 2, 2, 4])),
    ("sortedat int64", np.sortedat, (buf([3, -2**63, 2**63 - 1, 0]), (3, 0))),
    ("sortedat f32", np.sortedat, (np.astype(buf([2.5, 1.5, 3.5]), "float32"), [1])),
    ("sortedat none", np.sortedat, (buf([2.0, 1.0]), [])),
    ("sortedat past end", np.sortedat, (buf([2.0, 1.0]), [2])),
    ("sortedat negative", np.sortedat, (buf([2.0, 1.0]), [-1])),
    ("sortedat float position", np.sortedat, (buf([2.0, 1.0]), [1.0])),
    ("sortedat not a list", np.sortedat, (buf([2.0, 1.0]), 1)),
    ("sortedat arity", np.sortedat, (buf([2.0, 1.0]),)),
    ("argsort ties", np.argsort, (buf([3, 1, 2, 1]),)),
    ("argsort nan last", np.argsort, (buf([nan, 2.0, nan, 1.0]),)),
    ("bincount", np.bincount, (buf([0, 1, 1, 3]),)),
    ("bincount 2.9", np.bincount, (buf([2.9]),)),
    ("bincount -0.5", np.bincount, (buf([-0.5]),)),
    ("bincount negative", np.bincount, (buf([1, -1]),)),
    ("bincount nan", np.bincount, (buf([nan]),)),
    ("bincount empty", np.bincount, (buf([], "float64"),)),
    ("bincount huge", np.bincount, (buf([1e300]),)),
    ("histogram", np.histogram, (buf([0, 1, 2, 3, 4]), 2, 0, 4)),
    ("histogram reversed range", np.histogram, (buf([0, 1, 2]), 2, 4, 0)),
    ("histogram 0 bins", np.histogram, (buf([0, 1, 2]), 0, 0, 4)),
    ("histogram negative bins", np.histogram, (buf([0, 1, 2]), -1, 0, 4)),
    ("histogram outside and nan", np.histogram, (buf([-1, 5, nan, 2]), 2, 0, 4)),
    ("unique", np.unique, (buf([2, nan, 1, 2, nan]),)),
    ("unique empty", np.unique, (buf([], "float64"),)),
    ("unique int64", np.unique, (buf([3, 1, 3]),)),
]:
    show(label, fn, *args)

big = np.concatflat([np.arange(0, 20000, 1, "float64"), np.filled(3, float("nan")), np.arange(0, 20000, 1, "float64")])
v, c = np.unique(big)
print("unique 40,003 ->", np.length(v), np.tolist(np.slice(v, 19998, 20001, 1)), np.tolist(np.slice(c, 19998, 20001, 1)))

x = buf([1.0, 2.0, 3.0, 4.0])
for label, args in [
    ("sum w2 p2", (x, 2, 2, "sum")),
    ("mean w2 p2", (x, 2, 2, "mean")),
    ("max w2 p2", (x, 2, 2, "max")),
    ("sum w2 p1", (x, 2, 1, "sum")),
    ("var ddof 1", (x, 2, 1, "var", 1)),
    ("std ddof 1", (x, 2, 1, "std", 1)),
    ("median", (x, 2, 2, "median")),
    ("sum over nan", (buf([1.0, nan, 3.0]), 2, 1, "sum")),
    ("max over nan", (buf([1.0, nan, 3.0]), 2, 1, "max")),
    ("window 0", (x, 0, 1, "sum")),
    ("name not text", (x, 2, 1, None)),
]:
    show(label, np.rolling, *args)

for label, keys in [
    ("int64", buf([5, 3, 5, 7])),
    ("wide int64", buf([0, 1000000])),
    ("float with nan", buf([2.5, nan, 2.5, nan])),
    ("zeros of both signs", buf([0.0, -0.0])),
    ("bool", buf([True, False, True])),
    ("list", ["b", "a", "b"]),
    ("1, 1.0, True", [1, 1.0, True]),
    ("empty buffer", buf([], "float64")),
    ("empty list", []),
    ("not iterable", 5),
]:
    show("factorize " + label, lambda k: (lambda r: (r[0], r[1]) if isinstance(r, tuple) else r)(np.factorize(k)), keys)

codes = buf([0, 1, 0])
for label, vals, name, ng in [
    ("sum int", buf([1, 2, 3]), "sum", 2),
    ("mean int", buf([1, 2, 3]), "mean", 2),
    ("count", buf([1, 2, 3]), "count", 2),
    ("min int", buf([1, 2, 3]), "min", 2),
    ("std int", buf([1, 2, 3]), "std", 2),
    ("sum float", buf([1.0, 2.0, 3.0]), "sum", 2),
    ("prod float", buf([1.0, 2.0, 3.0]), "prod", 2),
    ("empty groups sum", buf([1, 2, 3]), "sum", 3),
    ("empty groups min float", buf([1.0, 2.0, 3.0]), "min", 3),
    ("empty groups std", buf([1, 2, 3]), "std", 3),
    ("max over nan", buf([nan, 3.0, 5.0]), "max", 2),
    ("list with None", [1, None, 3], "sum", 2),
    ("unknown name", buf([1, 2, 3]), "median", 2),
    ("code beyond groups", buf([1, 2, 3]), "sum", 1),
    ("negative group count", buf([1, 2, 3]), "sum", -1),
    ("fewer values", buf([1, 2]), "sum", 2),
]:
    show("group " + label, np.group_reduce, codes, ng, vals, name)
show("group code -1", np.group_reduce, buf([-1]), 2, buf([4.0]), "sum")
