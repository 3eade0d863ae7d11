# The Solver's nonlinear engine (BFGS inside an augmented Lagrangian) on two
# 50-variable models whose optima are known: the chained Rosenbrock function
# (minimum 0 at all ones) and a quadratic with one equality and bounds
# (minimum in closed form). Run by whichever interpreter runs this file:
# `korvo run bench/solver/nlp50.py` and `python3 bench/solver/nlp50.py`.
import math
import os
import random
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOLVER = os.path.join(HERE, "..", "..", "src", "mcp", "app", "solver")


def load_engine():
    ns = {"time": time, "math": math, "random": random, "event_pending": lambda name: False}
    for name in ("slv_simplex.py", "slv_nlp.py"):
        with open(os.path.join(SOLVER, name), encoding="utf-8") as f:
            exec(f.read(), ns)
    return ns


def rosenbrock(x):
    return sum(100 * (x[i + 1] - x[i] ** 2) ** 2 + (1 - x[i]) ** 2 for i in range(len(x) - 1)), []


def make_quadratic(n, seed):
    # min sum w_i (x_i - a_i)^2 with sum x_i = total and 0 <= x_i: the
    # optimum is x_i = max(0, a_i - mu / (2 w_i)) with mu found by bisection.
    rnd = random.Random(seed)
    a = [rnd.uniform(-1.0, 3.0) for _ in range(n)]
    w = [rnd.uniform(0.5, 2.0) for _ in range(n)]
    total = 30.0

    def at(mu):
        return [max(0.0, a[i] - mu / (2 * w[i])) for i in range(n)]

    lo, hi = -100.0, 100.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if sum(at(mid)) > total:
            lo = mid
        else:
            hi = mid
    xs = at((lo + hi) / 2)
    best = sum(w[i] * (xs[i] - a[i]) ** 2 for i in range(n))

    def ev(x):
        return sum(w[i] * (x[i] - a[i]) ** 2 for i in range(n)), [sum(x) - total]
    return ev, best


def solve(eng, ev, n, lo, kinds, x0):
    ctx = eng["_slv_ctx"](1000, 600.0)
    calls = [0]

    def counted(x):
        calls[0] += 1
        return ev(x)
    f0, g0 = ev(x0)
    P = {"n": n, "lo": lo, "hi": [1e30] * n, "s": [max(abs(v), 1.0) for v in x0], "ev": counted,
         "kinds": kinds, "fs": abs(f0) if abs(f0) >= 1e-12 else 1.0, "cs": [max(abs(g), 1.0) for g in g0],
         "tol": 1e-6, "ctol": 1e-7, "central": False, "cache": {}, "ms": 1}
    t0 = time.perf_counter()
    r = eng["_slv_local"](P, x0, "BFGS", ctx)
    secs = time.perf_counter() - t0
    return ev(r["x"])[0], r["reason"], calls[0], secs


def main():
    eng = load_engine()
    n = 50
    f, why, calls, secs = solve(eng, rosenbrock, n, [-1e30] * n, [], [-1.2 if i % 2 == 0 else 1.0 for i in range(n)])
    print("rosenbrock objective", format(f, ".3e"), "known 0", "reason", why, "evaluations", calls,
          "seconds", round(secs, 3))
    ev, best = make_quadratic(n, 11)
    f, why, calls, secs = solve(eng, ev, n, [0.0] * n, ["="], [0.0] * n)
    print("quadratic objective", round(f, 6), "known", round(best, 6), "reason", why, "evaluations", calls,
          "seconds", round(secs, 3))


main()
