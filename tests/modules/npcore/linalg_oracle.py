#!/usr/bin/env python3
"""Checks _nplinalg against numpy: random well-conditioned matrices and the
edge cases of the entries (row exchanges, exact singularity, the empty
matrix, the lower triangle, NaN, narrow input dtypes, bad arguments), all
run in one korvo process. Values agree to 1e-12 relative; eigenvectors are
compared up to the sign of each column.
Usage: linalg_oracle.py KORVO"""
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

rng = random.Random(55)
CASES = []  # (korvo expression, check(result) -> None or a description)


def lit(values):
    return repr([float(v) for v in np.asarray(values, dtype=float).ravel()]).replace("nan", "float('nan')")


def buf(m, dtype="float64"):
    return f"np.fromflat({lit(m)}, {dtype!r})"


def close(got, want, tol=1e-12):
    got, want = np.asarray(got, dtype=float), np.asarray(want, dtype=float).ravel()
    if got.shape != want.shape:
        return f"{got.size} values, numpy {want.size}"
    both_nan = np.isnan(got) & np.isnan(want)
    err = np.abs(got - want)
    scale = max(1.0, float(np.max(np.abs(want[~np.isnan(want)]), initial=0.0)))
    bad = ~both_nan & ~(err <= tol * scale)
    return None if not bad.any() else f"got {got[bad][:3]}, numpy {want[bad][:3]}"


def f64(want, tol=1e-12):
    def check(r):
        if r[0] != "float64":
            return f"dtype {r[0]}"
        return close(r[1], want, tol)
    return check


def exact(want):
    return lambda r: None if r == want else f"{r!r} != {want!r}"


def vectors_up_to_sign(want_vals, want_vecs):
    def check(r):
        (dw, w), (dv, v) = r
        if dw != "float64" or dv != "float64":
            return "dtype"
        d = close(w, want_vals)
        if d:
            return d
        n = len(w)
        got = np.array(v).reshape(n, n)
        for i in range(n):
            g, e = got[:, i], want_vecs[:, i]
            s = 1.0 if np.dot(g, e) >= 0 else -1.0
            d = close(s * g, e, 1e-10)
            if d:
                return f"vector {i}: {d}"
        return None
    return check


def case(expr, check):
    CASES.append((expr, check))


def well_conditioned(n):
    a = np.array([[rng.uniform(-1, 1) for _ in range(n)] for _ in range(n)])
    return a + n * np.eye(n)


for n in (1, 2, 5, 40):
    a = well_conditioned(n)
    s = (a + a.T) / 2
    b1 = np.array([rng.uniform(-10, 10) for _ in range(n)])
    b3 = np.array([[rng.uniform(-10, 10) for _ in range(3)] for _ in range(n)])
    case(f"L.det({buf(a)}, {n})", lambda r, a=a: close([r], [np.linalg.det(a)]))
    case(f"L.solve({buf(a)}, {buf(b1)}, {n}, 1)", f64(np.linalg.solve(a, b1)))
    case(f"L.solve({buf(a)}, {buf(b3)}, {n}, 3)", f64(np.linalg.solve(a, b3)))
    case(f"L.inv({buf(a)}, {n})", f64(np.linalg.inv(a)))
    case(f"L.eigvalsh({buf(s)}, {n})", f64(np.linalg.eigvalsh(s)))
    case(f"L.eigh({buf(s)}, {n})", vectors_up_to_sign(*np.linalg.eigh(s)))

# The lower triangle is the matrix: the upper one is never read.
lower = np.array([[4.0, 100.0, -7.0], [1.0, 3.0, 55.0], [2.0, 0.5, 1.0]])
case(f"L.eigvalsh({buf(lower)}, 3)", f64(np.linalg.eigvalsh(lower, UPLO="L")))
case(f"L.eigh({buf(lower)}, 3)", vectors_up_to_sign(*np.linalg.eigh(lower, UPLO="L")))

# Row exchanges, exact singularity, the empty matrix.
case(f"L.det({buf([[0, 1], [1, 0]])}, 2)", exact(-1.0))
case(f"L.det({buf([[1, 2], [3, 4]])}, 2)", lambda r: close([r], [-2.0], 1e-15))
case(f"L.det({buf([[1, 2], [2, 4]])}, 2)", exact(0.0))
case(f"L.det({buf([[1, 2, 3], [4, 5, 6], [0, 0, 0]])}, 3)", exact(0.0))
case("L.det(np.fromflat([], 'float64'), 0)", exact(1.0))
case(f"L.det({buf([[1, 2], [3, 4]])}, 3.0)", exact(1.0))  # a float order reads as 0
case(f"L.inv({buf([[1, 2], [3, 4]])}, 3.0)", exact(["float64", []]))
case(f"L.solve({buf([[0, 1], [1, 0]])}, {buf([2, 3])}, 2, 1)", exact(["float64", [3.0, 2.0]]))
case(f"L.solve({buf([[2, 1], [1, 3]])}, {buf([[3, 1], [5, 2]])}, 2, 2)",
     f64(np.linalg.solve([[2, 1], [1, 3]], [[3, 1], [5, 2]])))
case(f"L.eigh({buf(np.diag([3.0, 1.0, 2.0]))}, 3)",
     exact([["float64", [1.0, 2.0, 3.0]], ["float64", [0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0]]]))
case(f"L.eigvalsh({buf([[2, 1], [1, 2]])}, 2)", f64([1.0, 3.0], 1e-15))
case("L.eigh(np.fromflat([], 'float64'), 0)", exact([["float64", []], ["float64", []]]))
# Narrow storage is read widened; results are float64.
m32 = [[4.5, 1.25], [0.5, 3.0]]
case(f"L.inv({buf(m32, 'float32')}, 2)", f64(np.linalg.inv(np.array(m32, dtype=np.float32).astype(np.float64))))
case(f"L.eigvalsh({buf(m32, 'float16')}, 2)", f64(np.linalg.eigvalsh(np.array(m32), UPLO="L")))
# NaN propagates and never raises.
case(f"L.eigvalsh({buf([[1, 0], [float('nan'), 1]])}, 2)", f64([float("nan")] * 2))
case(f"L.solve({buf([[1, 0], [float('nan'), 1]])}, {buf([1, 1])}, 2, 1)",
     lambda r: None if r[0] == "float64" and math.isnan(r[1][1]) else f"{r!r}")

# The singular value decomposition: LAPACK's, as numpy's, signs included.
def svd_of(a):
    u, sv, vt = np.linalg.svd(a, full_matrices=False)
    u[:, ~(sv > 1e-300)] = 0.0  # a vanishing value leaves its U column zero
    return lambda r: close(r[0][1], u) or close(r[1][1], sv) or close(r[2][1], vt) or (
        None if [r[0][0], r[1][0], r[2][0]] == ["float64"] * 3 else "dtype")


for m, n in ((1, 1), (1, 4), (4, 1), (6, 3), (3, 6), (30, 30), (45, 20)):
    a = np.array([[rng.uniform(-1, 1) for _ in range(n)] for _ in range(m)])
    case(f"L.svd({buf(a)}, {m}, {n}, True)", svd_of(a))
    case(f"L.svd({buf(a)}, {m}, {n}, False)", f64(np.linalg.svd(a, compute_uv=False)))
rank1 = np.outer([1.0, 2.0, 3.0, 4.0], [1.0, -1.0, 0.5])
case(f"L.svd({buf(rank1)}, 4, 3, False)", f64(np.linalg.svd(rank1, compute_uv=False)))
case(f"L.svd({buf(np.zeros((2, 3)))}, 2, 3, True)", lambda r: None if r[0] == ["float64", [0.0] * 4] and r[1] == [
    "float64", [0.0, 0.0]] else f"{r!r}")
case("L.svd(np.fromflat([], 'float64'), 0, 3, True)", exact([["float64", []], ["float64", []], ["float64", []]]))
case(f"L.svd({buf([[1, float('nan')], [0, 1]])}, 2, 2, False)", f64([float("nan")] * 2))
m32 = np.array([[4.5, 1.25, 2.0], [0.5, 3.0, -1.0]])
case(f"L.svd({buf(m32, 'float32')}, 2, 3, False)", f64(np.linalg.svd(m32.astype(np.float32).astype(np.float64),
                                                                    compute_uv=False)))

case("keep()", exact(True))

# Failures: the singular text, the catchable class, refused arguments.
SING = ["LinAlgError", "Singular matrix", True]
case(f"err(L.solve, {buf([[1, 2], [2, 4]])}, {buf([1, 1])}, 2, 1)", exact(SING))
case(f"err(L.inv, {buf([[1, 2], [2, 4]])}, 2)", exact(SING))
case(f"err(L.inv, {buf([[0, 0], [0, 0]])}, 2)", exact(SING))
for expr, cls in ((f"err(L.det, {buf([1, 2, 3])}, 2)", "ValueError"),
                  (f"err(L.solve, {buf([[1, 0], [0, 1]])}, {buf([1])}, 2, 1)", "ValueError"),
                  ("err(L.det, [1.0], 1)", "TypeError"),
                  (f"err(L.solve, {buf([[1]])})", "TypeError"),
                  (f"err(L.eigh, {buf([[1]])}, -1)", "ValueError"),
                  (f"err(L.inv, {buf([[1]])}, 2 ** 40)", "ValueError"),
                  (f"err(L.svd, {buf([[1]])}, 1, 1)", "TypeError"),
                  (f"err(L.svd, {buf([[1]])}, 1, 1, 1)", "TypeError"),
                  (f"err(L.svd, [1.0], 1, 1, True)", "TypeError"),
                  (f"err(L.svd, {buf([1, 2, 3])}, 2, 2, True)", "ValueError"),
                  (f"err(L.svd, {buf([[1]])}, -1, 1, True)", "ValueError"),
                  (f"err(L.svd, {buf([[1]])}, 1, 2 ** 40, False)", "ValueError")):
    case(expr, lambda r, cls=cls: None if r[0] == cls and r[2] is False else f"{r!r}")

PRELUDE = """import _npcore as np
import _nplinalg as L
def out(r):
    if repr(r).startswith("_npbuf("):
        return [np.dtype(r), np.tolist(r)]
    if isinstance(r, tuple):
        return [out(x) for x in r]
    return r
def err(f, *args):
    try:
        f(*args)
    except Exception as e:
        return [type(e).__name__, str(e), isinstance(e, L.LinAlgError)]
    return "no error"
def keep():
    a, b = np.fromflat([2.0, 1.0, 1.0, 3.0], "float64"), np.fromflat([3.0, 5.0], "float64")
    L.solve(a, b, 2, 1), L.inv(a, 2), L.eigh(a, 2), L.det(a, 2), L.svd(a, 2, 2, True)
    return np.tolist(a) == [2.0, 1.0, 1.0, 3.0] and np.tolist(b) == [3.0, 5.0]
"""


def main():
    lines = run_batch(sys.argv[1], PRELUDE, [expr for expr, _ in CASES], timeout=120)
    if lines is None:
        return 1
    bad = 0
    for (expr, check), line in zip(CASES, lines):
        got = eval(line, {"nan": float("nan"), "inf": float("inf")})
        d = check(got)
        if d:
            bad += 1
            print("DIFF", expr[:100], "->", d)
    print(f"{len(CASES) - bad} of {len(CASES)} linear algebra cases agree with numpy {np.__version__}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
