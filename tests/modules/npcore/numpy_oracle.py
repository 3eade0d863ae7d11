#!/usr/bin/env python3
"""Compares _npcore entries with numpy where they follow it: random data from
a fixed seed, one korvo run that prints every result, the same operations in
numpy, and a report of every case that differs.
Usage: numpy_oracle.py KORVO"""
import math
import os
import random
import sys

from korvo_batch import run_batch

try:
    import numpy as np
except ImportError:
    print("numpy is missing (Debian's python3-numpy)")
    sys.exit(1 if os.environ.get("CI") == "true" else 0)

rng = random.Random(20261218)


def floats(n, nan=False, lo=-100.0, hi=100.0):
    out = [round(rng.uniform(lo, hi), 3) for _ in range(n)]
    if nan:
        for _ in range(max(1, n // 8)):
            out[rng.randrange(n)] = float("nan")
    return out


def ints(n, lo=-50, hi=50):
    return [rng.randint(lo, hi) for _ in range(n)]


CASES = []  # (korvo expression, numpy result)


def case(expr, want):
    CASES.append((expr, want))


def arr(values, dtype="auto"):
    return f"np.fromflat({values!r}, {dtype!r})"


def lit(v):
    return repr(v).replace("nan", "float('nan')").replace("inf", "float('inf')")


def farr(values):
    return f"np.fromflat({lit(values)}, 'float64')"


for n in (0, 1, 7, 9, 130, 1000, 40000):
    a, b = floats(n), floats(n)
    b = [x if x != 0 else 1.0 for x in b]
    A, B = np.array(a, dtype=np.float64), np.array(b, dtype=np.float64)
    for op, fn in (("add", np.add), ("sub", np.subtract), ("mul", np.multiply), ("truediv", np.true_divide)):
        case(f"np.{op}({farr(a)}, {farr(b)})", fn(A, B))
        case(f"np.{op}({farr(a)}, 2.5)", fn(A, 2.5))
    case(f"np.sum({farr(a)})", A.sum())
    case(f"np.prod({farr(a[:20])})", A[:20].prod())
    case(f"np.cumsum({farr(a)})", np.cumsum(A))
    case(f"np.signbuf({farr(a)})", np.sign(A))
    case(f"np.clipbuf({farr(a)}, -10, 20)", np.clip(A, -10, 20))
    case(f"np.diffbuf({farr(a)})", np.diff(A))
    case(f"np.dot1d({farr(a)}, {farr(b)})", A @ B)
    case(f"np.sort1d({farr(a)})", np.sort(A))
    case(f"np.argsort({farr(a)})", np.argsort(A, kind="stable"))
    for f in ("sqrt", "exp", "log", "sin", "cos", "tanh", "arctan", "floor", "ceil", "rint", "abs", "expm1", "log1p"):
        g = {"abs": np.abs}.get(f, getattr(np, f))
        vals = [abs(x) for x in a] if f in ("sqrt", "log", "log1p") else [x / 25 for x in a] if f in ("exp", "expm1") else a
        with np.errstate(all="ignore"):
            case(f"np.{f}({farr(vals)})", g(np.array(vals)))
    if n:
        case(f"np.min({farr(a)})", A.min())
        case(f"np.max({farr(a)})", A.max())
        case(f"np.argmin({farr(a)})", A.argmin())
        case(f"np.argmax({farr(a)})", A.argmax())
    i, j = ints(n), [x if x else 3 for x in ints(n)]
    I, J = np.array(i, dtype=np.int64), np.array(j, dtype=np.int64)
    for op, fn in (("add", np.add), ("sub", np.subtract), ("mul", np.multiply), ("floordiv", np.floor_divide),
                   ("mod", np.mod)):
        case(f"np.{op}({arr(i)}, {arr(j)})", fn(I, J))
        case(f"np.{op}({arr(i)}, -7)", fn(I, -7))
    for op, fn in (("eq", np.equal), ("lt", np.less), ("ge", np.greater_equal), ("ne", np.not_equal)):
        case(f"np.{op}({arr(i)}, {arr(j)})", fn(I, J))
        case(f"np.{op}(3, {arr(i)})", fn(3, I))
    case(f"np.sum({arr(i)})", I.sum())
    case(f"np.cumsum({arr(i)})", np.cumsum(I))
    case(f"np.dot1d({arr(i)}, {arr(j)})", I @ J)
    case(f"np.power({arr(i)}, 3)", I ** 3)
    case(f"np.sort1d({arr(i)})", np.sort(I))
    case(f"np.argsort({arr(i)})", np.argsort(I, kind="stable"))
    case(f"np.unique({arr(i)})", np.unique(I, return_counts=True))
    nn = [abs(x) for x in i]
    case(f"np.bincount({arr(nn)})", np.bincount(np.array(nn, dtype=np.int64)))
    case(f"np.where_true({arr(i)})", np.nonzero(I)[0])
    case(f"np.select3({arr(i)}, {arr(j)}, 0.5)", np.where(I != 0, J, 0.5))
    case(f"np.astype({farr(a)}, 'int64')", A.astype(np.int64))
    case(f"np.astype({farr(a)}, 'float32')", A.astype(np.float32))
    f32 = [float(np.float32(x)) for x in a]
    case(f"np.astype({farr(f32)}, 'float16')", np.array(f32, dtype=np.float32).astype(np.float16))
    case(f"np.histogram({farr(a)}, 7, -50.0, 60.0)", np.histogram(A, bins=7, range=(-50.0, 60.0))[0])

for n in (5, 300):
    a = floats(n, nan=True)
    A = np.array(a)
    case(f"np.sort1d({farr(a)})", np.sort(A))
    case(f"np.argsort({farr(a)})", np.argsort(A, kind="stable"))
    case(f"np.unique({farr(a)})", np.unique(A, return_counts=True))
    case(f"np.max({farr(a)})", A.max())
    case(f"np.argmin({farr(a)})", A.argmin())
    case(f"np.nansumbuf({farr(a)})", np.nansum(A))
    case(f"np.cumprodbuf({farr(a[:10])})", np.cumprod(A[:10]))
    xs = sorted(set(floats(12)))
    ys = floats(len(xs))
    q = floats(n)
    case(f"np.interpbuf({farr(q)}, {farr(xs)}, {farr(ys)})", np.interp(np.array(q), np.array(xs), np.array(ys)))

for rows, cols in ((3, 4), (70, 5), (5, 70)):
    a = floats(rows * cols)
    A = np.array(a).reshape(rows, cols)
    for axis in (0, 1):
        for op, fn in (("sum", np.sum), ("mean", np.mean), ("min", np.min), ("max", np.max), ("prod", np.prod)):
            case(f"np.reduce_axis({farr(a)}, {rows}, {cols}, {axis}, {op!r})", fn(A, axis=axis))
    b = floats(cols * 3)
    case(f"np.matmul2d({farr(a)}, {farr(b)}, {rows}, {cols}, 3)", (A @ np.array(b).reshape(cols, 3)).ravel())
    case(f"np.bcast({farr(a[:cols])}, [{cols}], [{rows}, {cols}])", np.broadcast_to(np.array(a[:cols]), (rows, cols)).ravel())
    case(f"np.bcast({farr(a[:rows])}, [{rows}, 1], [{rows}, {cols}])",
         np.broadcast_to(np.array(a[:rows]).reshape(rows, 1), (rows, cols)).ravel())
    b2 = floats(rows * 2)
    case(f"np.concatcols([{farr(a)}, {farr(b2)}], {rows}, [{cols}, 2])",
         np.concatenate([A, np.array(b2).reshape(rows, 2)], axis=1).ravel())
    case(f"np.concatflat([{farr(a)}, {arr(ints(4))}])", None)  # dtype check only below
    CASES.pop()
for s1, s2 in (([2, 1], [3]), ([], [4]), ([4, 1, 3], [5, 1]), ([1], [0])):
    case(f"np.bcastshape({s1}, {s2})", np.broadcast_shapes(tuple(s1), tuple(s2)))

PRELUDE = """import _npcore as np
def out(r):
    if repr(r).startswith("_npbuf("):
        return [np.dtype(r), np.tolist(r)]
    if isinstance(r, tuple) and r and repr(r[0]).startswith("_npbuf("):
        return [out(x) for x in r]
    return r
"""


def same(got, want, path):
    """None when equal (floats to a few ulps), else a description."""
    if isinstance(want, tuple) and not isinstance(want, np.ndarray) and got and isinstance(got[0], list) and \
            len(got[0]) == 2 and isinstance(got[0][0], str):
        for k, (g, w) in enumerate(zip(got, want)):
            d = same(g, w, f"{path}[{k}]")
            if d:
                return d
        return None
    if isinstance(want, np.ndarray):
        dtype, vals = got
        kind = {"f": "float", "i": "int", "b": "bool"}[want.dtype.kind]
        want_dtype = {"float": str(want.dtype), "int": "int64", "bool": "bool"}[kind]
        if dtype != want_dtype:
            return f"{path}: dtype {dtype}, numpy {want_dtype}"
        w = want.ravel().tolist()
        if len(vals) != len(w):
            return f"{path}: {len(vals)} elements, numpy {len(w)}"
        for k, (g, x) in enumerate(zip(vals, w)):
            d = same(g, x, f"{path}[{k}]")
            if d:
                return d
        return None
    if isinstance(want, tuple):
        return None if tuple(got) == want else f"{path}: {got} != {want}"
    if isinstance(want, (np.floating, float)):
        w = float(want)
        if isinstance(got, float) and (math.isnan(w) and math.isnan(got) or got == w or
                                       abs(got - w) <= 4e-15 * max(abs(w), 1e-300) or
                                       abs(got - w) <= 1e-12 * max(1.0, abs(w)) and not math.isinf(w)):
            return None
        return f"{path}: {got!r} != {w!r}"
    if isinstance(want, (np.integer, int, np.bool_, bool)):
        w = want.item() if hasattr(want, "item") else want
        return None if got == w and type(got) is type(w) else f"{path}: {got!r} != {w!r}"
    return f"{path}: unhandled {type(want)}"


def main():
    lines = run_batch(sys.argv[1], PRELUDE, [expr for expr, _ in CASES])
    if lines is None:
        return 1
    bad = 0
    for (expr, want), line in zip(CASES, lines):
        got = eval(line, {"nan": float("nan"), "inf": float("inf")})
        d = same(got, want, expr[:90])
        if d:
            bad += 1
            if bad <= 20:
                print("DIFF", d)
    print(f"{len(CASES) - bad} of {len(CASES)} cases agree with numpy {np.__version__}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
