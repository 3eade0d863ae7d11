#!/usr/bin/env python3
"""Runs one table of numpy expressions under korvo's numpy package and under
Debian's python3-numpy, and reports every case whose shape, dtype, values
(to 1e-12 relative) or error class differ.
Usage: numpy_oracle.py KORVO"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import oracle_table  # noqa: E402

oracle_table.require_peer("numpy", "python3-numpy")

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


def after(a, write):
    """a once write(a) has run: what a write through a view left in it."""
    write(a)
    return a


def seen(a, take, write):
    """The part take(a) read before write(a) ran: whether it sees the write."""
    part = take(a)
    write(a)
    return part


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


def main():
    korvo = sys.argv[1]
    cases = oracle_table.load_cases(os.path.join(HERE, "oracle_cases.txt"))
    with tempfile.TemporaryDirectory() as tmp:
        body = "".join("case(%r)\n" % c for c in cases)
        ours = os.path.join(tmp, "ours.py")
        theirs = os.path.join(tmp, "theirs.py")
        with open(ours, "w") as f:
            f.write(PRELUDE + body)
        with open(theirs, "w") as f:
            f.write(PRELUDE + SIDE_NUMPY + body)
        got = oracle_table.run([korvo, "run"], ours)
        want = oracle_table.run([sys.executable], theirs)
    return oracle_table.compare(cases, got, want, "numpy")


if __name__ == "__main__":
    sys.exit(main())
