#!/usr/bin/env python3
"""Runs one table of pandas expressions under korvo's pandas module and under
Debian's python3-pandas, and reports every case whose labels, dtypes, values
(to 1e-12 relative) or error class differ.
Usage: pandas_oracle.py KORVO"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import oracle_table  # noqa: E402

oracle_table.require_peer("pandas", "python3-pandas")
import pandas  # noqa: E402  (the oracle; it also writes the workbook the cases read)

# The same text runs on both sides. Each case's result is brought to plain
# lists, numbers and texts by out(), one repr per line. Files the cases read
# are written first, into the directory TMP.
PRELUDE = r'''
import builtins
import datetime
import pandas as pd

TMP = %r

def plain(v):
    if v is None or (isinstance(v, float) and v != v):
        return float("nan")  # missing is missing, None or NaN
    if type(v).__name__.startswith("dtype"):
        return str(v)
    if isinstance(v, bool) or type(v).__name__ == "bool_":
        return bool(v)
    if isinstance(v, int) or type(v).__name__.startswith("int"):
        return int(v)
    if isinstance(v, float) or type(v).__name__.startswith("float"):
        return float(v)
    if isinstance(v, datetime.datetime) or type(v).__name__ == "Timestamp":
        return v.isoformat()
    if type(v).__name__ == "Interval":
        return ["interval", plain(v.left), plain(v.right), v.closed]
    if isinstance(v, (list, tuple)):
        return [plain(x) for x in v]
    return v if isinstance(v, str) else repr(v)

def labels(index):
    return [plain(v) for v in list(index)]

def out(r):
    if isinstance(r, pd.DataFrame):
        return ["frame", [plain(c) for c in r.columns], labels(r.index),
                [str(t) for t in list(r.dtypes)],
                [[plain(v) for v in r[c].tolist()] for c in r.columns]]
    if isinstance(r, pd.Series):
        return ["series", labels(r.index), plain(r.name), str(r.dtype), [plain(v) for v in r.tolist()]]
    if type(r).__name__ == "ndarray":
        return [plain(v) for v in r.tolist()]
    if isinstance(r, (tuple, list)):
        return [out(v) for v in r]
    return plain(r)

def write(name, text):
    with open(TMP + "/" + name, "w") as f:
        f.write(text)

write("basic.csv", "a,b\n1,x\n2.5,y\n")
write("ints.csv", "k,v,w\nb,1,10\na,2,20\n\nb,3,30\n")
write("quoted.csv", 'name,note\nann,"a, b"\nbob,"say ""hi"""\n')
write("recs.json", '[{"a": 1, "b": "x"}, {"a": 2}]')

s4 = pd.Series([1, 2, 3, 4])
sn = pd.Series([1.0, None, 3.0])
sab = pd.Series([10, 20], index=["a", "b"])
sx = pd.Series([5, 1, 4], index=["x", "y", "z"], name="v")
df = pd.DataFrame({"k": ["b", "a", "b"], "v": [1, 2, 3]})
num = pd.DataFrame({"g": [1, 2, 1, 2, 1], "x": [1.0, 2.0, float("nan"), 4.0, 5.0], "y": [5, 4, 3, 2, 1]})
left = pd.DataFrame({"k": [1, 2, 3], "a": ["p", "q", "r"]})
right = pd.DataFrame({"k": [3, 1, 4, 1], "b": [30, 10, 40, 11]})

def setcol(frame, name, value):
    frame = frame.copy()
    frame[name] = value
    return frame

def flat(frame):
    return frame

def case(text):
    try:
        r = eval(text)
    except Exception as exc:
        r = ["error", [k.__name__ for k in type(exc).__mro__ if getattr(builtins, k.__name__, None) is k][0]]
        print(repr(r))
        return
    print(repr(out(r)))
'''


# pandas keeps the id and suffix of wide_to_long in a two-level index; this
# module gives them as columns.
SIDE_PANDAS = r'''
def flat(frame):
    return frame.reset_index()
'''


def main():
    korvo = sys.argv[1]
    cases = oracle_table.load_cases(os.path.join(HERE, "oracle_cases.txt"))
    with tempfile.TemporaryDirectory() as tmp:
        # A workbook written by pandas itself (shared strings, styles) for
        # both sides to read.
        os.makedirs(os.path.join(tmp, "shared"))
        pandas.DataFrame({"n": [1, 2], "t": ["x", "y & z"], "f": [0.5, None]}).to_excel(
            os.path.join(tmp, "shared", "peer.xlsx"), index=False)
        body = "".join("case(%r)\n" % c for c in cases)
        ours = os.path.join(tmp, "ours.py")
        theirs = os.path.join(tmp, "theirs.py")
        for path, side in ((ours, "k"), (theirs, "p")):
            os.makedirs(os.path.join(tmp, side))
            with open(path, "w") as f:
                f.write(PRELUDE % os.path.join(tmp, side) + (SIDE_PANDAS if side == "p" else "") + body)
        got = oracle_table.run([korvo, "run"], ours)
        want = oracle_table.run([sys.executable], theirs)
    return oracle_table.compare(cases, got, want, "pandas")


if __name__ == "__main__":
    sys.exit(main())
