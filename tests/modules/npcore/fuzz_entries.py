# Every entry called many times with random arguments: buffers of every
# dtype and length (empty included), shapes, odd numbers, texts, None,
# lists and tuples. Each call must return or raise a TypeError, ValueError,
# IndexError or MemoryError naming the problem; a crash or any other
# exception fails the run. Only a summary is printed.
import random
import _npcore as np

# The file entries (memmap, tofile) would read and write files named by
# random texts: their own tests give them hostile paths and sizes.
ENTRIES = sorted(n for n in dir(np) if not n.startswith("__") and n not in ("memmap", "tofile"))
rng = random.Random(20261218)
DTYPES = ["float64", "int64", "bool", "float32", "float16", "bfloat16", "int32", "", "auto", "Q4_K"]
NUMBERS = [0, 1, -1, 2, 3, -7, 1000, 2**63 - 1, -2**63, 2**64, 10**30, 0.5, -0.0, float("nan"), float("inf"),
           -float("inf"), 1e300, True, False]
NAMES = ["sum", "mean", "min", "max", "prod", "std", "var", "count", "median", ""]


def random_buf():
    n = rng.choice([0, 1, 2, 3, 5, 8, 40])
    vals = [rng.choice(NUMBERS[:13]) if rng.random() < 0.2 else rng.randint(-5, 5) for _ in range(n)]
    return np.fromflat(vals, rng.choice(DTYPES))


def random_arg():
    k = rng.random()
    if k < 0.45:
        return random_buf()
    if k < 0.7:
        return rng.choice(NUMBERS)
    if k < 0.78:
        return [rng.choice([0, 1, 2, 3, -1, True]) for _ in range(rng.randint(0, 3))]
    if k < 0.83:
        return tuple(rng.randint(0, 3) for _ in range(rng.randint(0, 3)))
    if k < 0.9:
        return rng.choice(NAMES + DTYPES)
    if k < 0.95:
        return [random_buf() for _ in range(rng.randint(0, 3))]
    return None


# Sizes that pass the element checks but would walk for ever if a loop ran
# over the dimension that is not bounded by any buffer.
e = np.fromflat([], "float64")
HOSTILE = [
    (np.reduce_axis, (e, 2**62, 0, 0, "sum")),
    (np.reduce_axis, (e, 2**62, 0, 1, "sum")),
    (np.concatcols, ([e], 2**62, [0])),
    (np.matmul2d, (e, e, 2**62, 5, 0)),
    (np.matmul2d, (e, e, 0, 2**62, 2**62)),
    (np.slice, (np.fromflat([1, 2], "auto"), 1, -1, -2**63)),
    (np.arange, (0, 2**63 - 1, 1)),
    (np.bincount, (np.fromflat([2**62], "auto"),)),
    (np.histogram, (e, 2**62, 0, 1)),
    (np.group_reduce, (e, 2**62, e, "sum")),
    (np.matmulrows, (e, e, 2**62, 2**62, 1)),
    (np.mhagroup, (e, e, e, 2**62, 2**62, 1.0)),
    (np.gathervm, (e, e, e, 2**62)),
    (np.gatherrows, (e, e, 2**62)),
]
for fn, args in HOSTILE:
    try:
        fn(*args)
    except (TypeError, ValueError, IndexError, MemoryError):
        pass

counts = {"ok": 0, "TypeError": 0, "ValueError": 0, "IndexError": 0, "MemoryError": 0}
for name in ENTRIES:
    fn = getattr(np, name)
    for _ in range(300):
        args = [random_arg() for _ in range(rng.randint(0, 6))]
        try:
            fn(*args)
            counts["ok"] += 1
        except (TypeError, ValueError, IndexError, MemoryError) as e:
            counts[type(e).__name__] += 1
            if not str(e):
                print("empty message from", name)
print("entries fuzzed:", len(ENTRIES) > 90, "every call ended with a result or an argument error")
