#!/usr/bin/env python3
"""Runs one table of numpy expressions under korvo's numpy package and under
Debian's python3-numpy, and reports every case whose shape, dtype, values
(to 1e-12 relative) or error class differ.
Usage: numpy_oracle.py KORVO"""
import math
import os
import subprocess
import sys
import tempfile

try:
    import numpy  # noqa: F401  (the oracle itself)
except ImportError:
    print("numpy is missing (Debian's python3-numpy)")
    sys.exit(1 if os.environ.get("CI") == "true" else 0)

HERE = os.path.dirname(os.path.abspath(__file__))

# The same text runs on both sides: each case's result is brought to plain
# lists, numbers and texts by out(), one repr per line.
PRELUDE = r'''
import builtins
import numpy as np

def out(r):
    if type(r).__name__ == "ndarray":
        return ["array", list(r.shape), str(r.dtype), [out(v) for v in r.ravel().tolist()]]
    if type(r).__name__ == "complexarray":
        return ["array", list(r.shape), "complex128", [out(v) for v in r.tolist_flat()]]
    if isinstance(r, (tuple, list)):
        return [out(v) for v in r]
    if isinstance(r, bool) or type(r).__name__ == "bool_":
        return bool(r)
    if isinstance(r, complex) or type(r).__name__.startswith("complex"):
        return ["c", float(r.real), float(r.imag)]
    if isinstance(r, int) or type(r).__name__.startswith("int"):
        return int(r)
    if isinstance(r, float) or type(r).__name__.startswith("float"):
        return float(r)
    return repr(r)

def setitem(a, key, value):
    a[key] = value
    return a


def iadd(a, value):
    a += value
    return a


def case(text):
    try:
        r = eval(text)
    except Exception as exc:
        # The nearest built-in class: numpy's own classes (UFuncTypeError,
        # AxisError) derive from them.
        r = ["error", [k.__name__ for k in type(exc).__mro__ if getattr(builtins, k.__name__, None) is k][0]]
        print(repr(r))
        return
    print(repr(out(r)))
'''

SIDE_NUMPY = r'''
np.seterr(all="ignore")
'''


def load_cases():
    cases = []
    with open(os.path.join(HERE, "oracle_cases.txt")) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                cases.append(line)
    return cases


def run(cmd, script):
    proc = subprocess.run(cmd + [script], capture_output=True, text=True, timeout=240)
    if proc.returncode != 0:
        raise SystemExit("%s failed:\n%s" % (cmd[0], proc.stderr[-3000:]))
    return proc.stdout.splitlines()


def same(got, want):
    if isinstance(want, float):
        if not isinstance(got, (float, int)) or isinstance(got, bool):
            return False
        if math.isnan(want):
            return math.isnan(got)
        if math.isinf(want):
            return got == want
        return abs(got - want) <= 1e-12 * max(1.0, abs(want))
    if isinstance(want, list):
        return isinstance(got, list) and len(got) == len(want) and all(same(g, w) for g, w in zip(got, want))
    return type(got) is type(want) and got == want


def main():
    korvo = sys.argv[1]
    cases = load_cases()
    with tempfile.TemporaryDirectory() as tmp:
        body = "".join("case(%r)\n" % c for c in cases)
        ours = os.path.join(tmp, "ours.py")
        theirs = os.path.join(tmp, "theirs.py")
        with open(ours, "w") as f:
            f.write(PRELUDE + body)
        with open(theirs, "w") as f:
            f.write(PRELUDE + SIDE_NUMPY + body)
        got = run([korvo, "run"], ours)
        want = run([sys.executable], theirs)
    if len(got) != len(cases) or len(want) != len(cases):
        print("%d korvo lines, %d numpy lines for %d cases" % (len(got), len(want), len(cases)))
        return 1
    env = {"nan": float("nan"), "inf": float("inf")}
    bad = 0
    for text, g, w in zip(cases, got, want):
        if not same(eval(g, env), eval(w, env)):
            bad += 1
            print("DIFF %s\n  korvo %s\n  numpy %s" % (text, g[:300], w[:300]))
    print("%d of %d cases agree with numpy" % (len(cases) - bad, len(cases)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
