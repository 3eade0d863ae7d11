"""The native kernels under scipy against the language loops they replace,
kept callable beside them: the same values bit for bit (compared by
repr, so -0.0, NaN and the last digit count) on inputs with ties, NaN,
infinities, empty and tiny sizes. Run by korvo; any difference raises."""
import math
import random
import _npkernels
import numpy as np
from scipy import interpolate, linalg, signal, stats, spatial
from scipy.spatial import distance

random.seed(5)
bad = []


def same(what, got, want):
    if repr(got) != repr(want):
        bad.append("%s\n  got  %r\n  want %r" % (what, got, want))


def grid(n, levels):
    # Values with many ties: a few levels, some negative zeros among them.
    return [float(random.randrange(levels)) - levels // 2 for _ in range(n)]


# Kendall's pair counts: the native count against the visit of every pair.
tau_cases = [
    ([], []),
    ([1.0], [2.0]),
    ([1.0, 1.0], [2.0, 2.0]),
    ([1.0, 2.0, 3.0], [3.0, 2.0, 1.0]),
    ([0.0, -0.0, 1.0], [1.0, 1.0, -0.0]),
    ([1e308, -1e308, 5e-324], [-5e-324, 0.0, 1e308]),
    (grid(60, 3), grid(60, 4)),
    (grid(200, 7), grid(200, 2)),
    ([random.random() for _ in range(150)], [random.random() for _ in range(150)]),
]
for x, y in tau_cases:
    same("kendall_counts(%d)" % len(x), _npkernels.kendall_counts(x, y), stats._kendall_pairs(x, y))
# NaN and infinities are left to the loop, and kendalltau still answers.
for x in ([1.0, float("nan"), 3.0], [1.0, float("inf"), 3.0]):
    same("kendall_counts declines %r" % x, _npkernels.kendall_counts(x, [1.0, 2.0, 3.0]), None)
    stats.kendalltau(x, [1.0, 2.0, 3.0])

# cdist: the native matrix against the metric functions pair by pair.
def loop_cdist(A, B, metric):
    f = distance._metric(metric)
    return [[f(a, b) for b in B] for a in A]


def points(n, d, pick):
    return [[pick() for _ in range(d)] for _ in range(n)]


wide = lambda: random.uniform(-1e3, 1e3) * 10.0 ** random.randrange(-8, 9)
point_sets = [
    ([[0.0]], [[-0.0]]),
    ([[1.0, 2.0]], [[1.0, 2.0], [4.0, 6.0]]),
    ([[float("nan"), 1.0]], [[0.0, 0.0], [1.0, float("nan")]]),
    ([[float("inf"), 0.0]], [[float("inf"), 0.0], [1.0, 1.0]]),
    (points(7, 3, lambda: float(random.randrange(3))), points(5, 3, lambda: float(random.randrange(3)))),
    (points(20, 5, wide), points(30, 5, wide)),
]
for A, B in point_sets:
    for metric in ("euclidean", "sqeuclidean", "cityblock", "manhattan", "chebyshev"):
        same("cdist %s %dx%d" % (metric, len(A), len(B)), distance.cdist(A, B, metric).tolist(), loop_cdist(A, B, metric))

# KDTree.query: the native selection against the sort of every distance.
def loop_query(tree, queries, k):
    ds, ix = [], []
    for q in queries:
        near = tree._nearest([float(v) for v in q], k)
        ds.append([d for d, _ in near])
        ix.append([i for _, i in near])
    return ds, ix


trees = [
    [[0.0, 0.0]],
    [[0.0, 0.0], [1.0, 1.0], [1.0, 1.0], [-1.0, -1.0]],  # equal distances: by index
    points(50, 2, lambda: float(random.randrange(4))),
    points(400, 2, lambda: float(random.randrange(6))),  # equal distances met in any order of the walk
    points(300, 3, wide),
    [[0.0, float("inf")], [1.0, 1.0]],
]
for data in trees:
    tree = spatial.KDTree(data)
    queries = points(9, len(data[0]), lambda: float(random.randrange(-2, 3)))
    for k in (1, 2, 5, len(data) + 3):
        found = tree._native_query(queries, k)
        want = loop_query(tree, queries, k)
        same("KDTree %d points k=%d" % (len(data), k), (found[0].tolist(), found[1].tolist()), want)
# The loop keeps the cases whose order only the loop defines.
tree = spatial.KDTree([[0.0, float("nan")], [1.0, 1.0]])
same("KDTree with NaN declines", tree._native_query([[0.0, 0.0]], 1), None)
same("KDTree query of another width declines", spatial.KDTree([[0.0, 0.0]])._native_query([[1.0]], 1), None)
# The answers' forms: a point and k = 1, a point and k > 1, several points.
tree = spatial.KDTree([[0, 0], [1, 1], [2, 2], [5, 5]])
d, i = tree.query([0.9, 0.9])
same("one point k=1", (type(d).__name__, type(i).__name__, i), ("float", "int", 1))
d, i = tree.query([0.9, 0.9], k=2)
same("one point k=2", (d.shape, i.tolist(), i.dtype), ((2,), [1, 0], "int64"))
d, i = tree.query([[0.9, 0.9], [4.0, 4.5]])
same("two points k=1", (d.shape, i.tolist()), ((2,), [1, 3]))

# lu: the native elimination against the loop over lists.
lu_cases = [
    [[2.0]],
    [[0.0]],
    [[0.0, 1.0], [1.0, 0.0]],  # a zero pivot at the start
    [[1.0, 2.0], [2.0, 4.0]],  # singular: a zero pivot after elimination
    [[1.0, 2.0], [-1.0, 3.0]],  # equal magnitudes: the first row stays the pivot
    [[float("nan"), 1.0], [2.0, 3.0]],
    [[1.0, float("inf")], [2.0, 3.0]],
    points(6, 6, lambda: float(random.randrange(-2, 3))),
    points(25, 25, wide),
]
for A in lu_cases:
    got = [m.tolist() for m in linalg.lu(A)]
    want = [m.tolist() for m in linalg._lu_rows([list(r) for r in A])]
    same("lu %dx%d" % (len(A), len(A)), got, want)
    same("lu of an array %dx%d" % (len(A), len(A)), [m.tolist() for m in linalg.lu(np.array(A))], want)

# Convolution: the native loop against the lists' loops.
conv_cases = [
    ([2.0], [-0.0]),
    ([1.0, -0.0, 3.0], [-0.0, 0.5]),
    ([1.0, float("nan"), 3.0], [1.0, 2.0]),
    ([1e308, 1e308, -1e308], [1.0, 1.0, 1.0]),
    ([random.uniform(-1, 1) * 10.0 ** random.randrange(-9, 10) for _ in range(300)], [random.random() for _ in range(17)]),
    ([random.random() for _ in range(5)], [random.random() for _ in range(12)]),  # the kernel longer
]
for a, v in conv_cases:
    want = np._full_conv(a, v)
    same("full convolution %dx%d" % (len(a), len(v)), np._native_conv(np.array(a), np.array(v), a, v).tolist(), want)
    same("full convolution of lists %dx%d" % (len(a), len(v)), np._native_conv(a, v, a, v).tolist(), want)
    same("signal's loop %dx%d" % (len(a), len(v)), signal._full_conv(a, v), want)
    same("signal.convolve %dx%d" % (len(a), len(v)), signal.convolve(np.array(a), v).tolist(), want)
# Integers stay exact integers: the native loop declines them.
same("convolve of ints", np.convolve([2 ** 60, 1], [3, 1]).tolist(), [3 * 2 ** 60, 2 ** 60 + 3, 1])

# Interpolation: the native evaluation against the loop of _one per point.
knots = [
    ([0.0, 1.0], [2.0, -3.0]),
    ([0.0, 1.0, 1.0, 2.0], [1.0, 2.0, 3.0, 4.0]),  # a repeated knot: the loop's ZeroDivisionError
    (sorted(random.uniform(-5, 5) for _ in range(40)), [random.uniform(-1, 1) for _ in range(40)]),
]
probes = [-6.0, -0.0, 0.5, 1.0, 2.0, 4.999, 7.0, float("nan"), float("inf")]


def outcome(fn, x):
    try:
        return fn(x).tolist()
    except (ValueError, ZeroDivisionError) as e:
        return type(e).__name__


settings = [{}, {"kind": "nearest"}, {"bounds_error": False}, {"bounds_error": False, "fill_value": -1.5},
            {"kind": "nearest", "bounds_error": False, "fill_value": 7}]
for xs, ys in knots:
    pts = np.array(probes + [random.uniform(min(xs), max(xs)) for _ in range(50)])
    inside = np.array([random.uniform(min(xs), max(xs)) for _ in range(50)] + [xs[0], xs[-1]])
    for opts in settings:
        f = interpolate.interp1d(xs, ys, **opts)
        for where in (pts, inside, np.array([[xs[0], xs[-1]], [0.25, 0.75]])):
            same("interp1d %r on %d knots" % (opts, len(xs)), outcome(f, where),
                 outcome(lambda x: interpolate._apply(f._one, x), where))
    if len(set(xs)) == len(xs) and len(xs) > 2:
        for bc in ("not-a-knot", "natural"):
            s = interpolate.CubicSpline(xs, ys, bc_type=bc)
            for where in (pts, inside):
                same("CubicSpline %s on %d knots" % (bc, len(xs)), outcome(s, where),
                     outcome(lambda x: interpolate._apply(s._one, x), where))

# The linear filter: native against the sample loop, with and without a
# starting state, and through lfilter and filtfilt.
samples = [random.gauss(0.0, 1.0) for _ in range(400)]
filters = [([2.0], [4.0]), ([0.5, 0.5], [1.0]), ([1.0], [1.0, -0.9]),
           ([0.1, 0.2, 0.3], [2.0, -0.5, 0.25, 0.125, -0.01])]
for b, a in filters:
    for x in ([], [1.0], [1.0, float("nan"), 2.0], [float("inf"), 0.0], samples):
        got = signal._filter(b, a, x)
        bn = [v / a[0] for v in b] + [0.0] * (max(len(a), len(b)) - len(b))
        an = [v / a[0] for v in a] + [0.0] * (max(len(a), len(b)) - len(a))
        want = signal._filter_rows(bn, an, x, [0.0] * (len(bn) - 1))
        same("filter %r %r on %d samples" % (b, a, len(x)), got, want)
        state = [0.5 * (k + 1) for k in range(len(bn) - 1)]
        same("filter with a state", signal._filter(b, a, x, state), signal._filter_rows(bn, an, x, list(state)))
same("filter of ints keeps the loop", signal._filter([1.0], [1.0, 0.5], [1, 2, 3]),
     signal._filter_rows([1.0, 0.0], [1.0, 0.5], [1, 2, 3], [0.0]))

# Local maxima: native against the scan, flat tops and NaN among them.
for v in ([], [1.0], [0.0, 1.0], [0.0, 1.0, 0.0], [0.0, 2.0, 2.0, 2.0, 2.0, 1.0], [0.0, 2.0, 2.0, 3.0],
          [0.0, float("nan"), 0.0, 1.0, float("nan")], [1.0, 1.0, 1.0], grid(300, 4), samples):
    same("local maxima of %d" % len(v), _npkernels.local_maxima(v), signal._local_maxima(v))

if bad:
    raise AssertionError("\n".join(bad))
print("ok")
