#!/usr/bin/env python3
"""Runs one table of scipy expressions under korvo's scipy package and under
Debian's python3-scipy, and reports every case whose shape, values (to the
case's relative tolerance) or error class differ.
A case line is `TOL | expression`, or just the expression for 1e-9.
Usage: scipy_oracle.py KORVO"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import oracle_table  # noqa: E402

oracle_table.require_peer("scipy", "python3-scipy")

# The same text runs on both sides; out() brings each result to plain lists
# and numbers, one repr per line.
PRELUDE = r'''
import builtins
import math
import numpy as np
from scipy import stats, optimize, special, integrate, interpolate, signal
import scipy.fft as sfft
import scipy.constants as constants
import scipy.linalg as linalg
import scipy.sparse as sparse
import scipy.sparse.linalg as splinalg
import scipy.spatial as spatial
from scipy.spatial import distance

def out(r):
    name = type(r).__name__
    if name == "complexarray":
        return ["array", list(r.shape), [out(v) for v in r.tolist_flat()]]
    if isinstance(r, complex) or name.startswith("complex"):
        return ["c", float(r.real), float(r.imag)]
    if isinstance(r, dict):
        return [[k, out(r[k])] for k in sorted(r)]
    if name == "ndarray":
        return ["array", list(r.shape), [out(v) for v in r.ravel().tolist()]]
    if isinstance(r, (tuple, list)) or hasattr(r, "_fields") or name.endswith("Result") or name == "_Result":
        return [out(v) for v in r]
    if isinstance(r, bool) or name == "bool_":
        return bool(r)
    if isinstance(r, int) or name.startswith("int"):
        return int(r)
    if isinstance(r, float) or name.startswith("float"):
        return float(r)
    return repr(r)

def case(text):
    try:
        r = eval(text)
    except Exception as exc:
        r = ["error", [k.__name__ for k in type(exc).__mro__ if getattr(builtins, k.__name__, None) is k][0]]
        print(repr(r))
        return
    print(repr(out(r)))

quad = lambda x: (x - 3.0) ** 2
rosen = lambda p: (1 - p[0]) ** 2 + 100 * (p[1] - p[0] ** 2) ** 2
expdecay = lambda x, a, b: a * np.exp(-b * x)
XS = [0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5]
YS = [5.0, 3.1, 1.8, 1.15, 0.7, 0.4, 0.26, 0.15]
A = [2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 2.8, 4.1, 3.9, 2.2]
B = [3.5, 4.8, 2.9, 6.1, 5.7, 4.0, 3.1, 5.2, 4.6, 3.3]
C = [1.0, 2.0, 2.0, 3.0, 5.0, 5.0, 7.0, 8.0, 9.0, 9.0, 10.0, 12.0]
E = [2.25, 3.15, 2.25, 5.15, 4.95, 2.65, 3.55, 3.25, 4.85, 1.15]
F = [3.5, 4.8, 2.9, 6.1, 5.7, 4.0, 3.15, 5.2, 4.6, 3.35]
D = [2.0, 1.0, 3.0, 3.0, 4.0, 6.0, 6.0, 9.0, 8.0, 11.0, 10.0, 10.0]
'''

# Where the package offers only the Part's approximate method, scipy is asked
# for the same method by name.
SIDE_OURS = r'''
wilcoxon_approx = lambda x, y: stats.wilcoxon(x, y)
mwu_approx = lambda x, y, alt="two-sided": stats.mannwhitneyu(x, y, alternative=alt)
kendall_approx = lambda x, y: stats.kendalltau(x, y)
'''
SIDE_SCIPY = r'''
np.seterr(all="ignore")
wilcoxon_approx = lambda x, y: stats.wilcoxon(x, y, correction=True, method="approx")
mwu_approx = lambda x, y, alt="two-sided": stats.mannwhitneyu(x, y, alternative=alt, method="asymptotic", use_continuity=True)
kendall_approx = lambda x, y: stats.kendalltau(x, y, method="asymptotic")
'''


def load_cases():
    cases = []
    with open(os.path.join(HERE, "oracle_cases.txt")) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            tol = 1e-9
            if " | " in line and line.split(" | ", 1)[0].strip().replace("e-", "").replace(".", "").isdigit():
                head, line = line.split(" | ", 1)
                tol = float(head)
            cases.append((tol, line))
    return cases


def main():
    korvo = sys.argv[1]
    cases = load_cases()
    with tempfile.TemporaryDirectory() as tmp:
        body = "".join("case(%r)\n" % c for _, c in cases)
        ours = os.path.join(tmp, "ours.py")
        theirs = os.path.join(tmp, "theirs.py")
        with open(ours, "w") as f:
            f.write(PRELUDE + SIDE_OURS + body)
        with open(theirs, "w") as f:
            f.write(PRELUDE + SIDE_SCIPY + body)
        got = oracle_table.run([korvo, "run"], ours)
        want = oracle_table.run([sys.executable], theirs)
    return oracle_table.compare([c for _, c in cases], got, want, "scipy",
                                [t for t, _ in cases], numeric_ints=True)

if __name__ == "__main__":
    sys.exit(main())
