# The one timing rule of the numpy package benches: best of REPEAT runs.
import time

REPEAT = 3


def best(fn):
    t = None
    for _ in range(REPEAT):
        start = time.perf_counter()
        fn()
        took = time.perf_counter() - start
        t = took if t is None or took < t else t
    return t
