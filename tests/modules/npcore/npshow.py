# Shared by the golden scripts of this folder: calls an entry and prints its
# result (a buffer as its dtype and elements) or the exception it raised.
import _npcore as np


def fmt(r):
    if repr(r).startswith("_npbuf("):
        return np.dtype(r) + " " + repr(np.tolist(r))
    if isinstance(r, tuple) and any(repr(x).startswith("_npbuf(") for x in r):
        return "(" + ", ".join(fmt(x) for x in r) + ")"
    return repr(r)


def show(label, f, *args):
    try:
        r = f(*args)
    except Exception as e:
        print(label, "->", type(e).__name__ + ":", e)
        return None
    print(label, "->", fmt(r))
    return r


def buf(values, dtype="auto"):
    return np.fromflat(values, dtype)


nan = float("nan")
inf = float("inf")
