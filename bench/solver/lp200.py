# The Solver's simplex engine on a 200-variable, 100-row linear program
# whose optimum is known by construction (a primal and a dual point that
# satisfy complementary slackness), run by whichever interpreter runs this
# file: `korvo run bench/solver/lp200.py` and `python3 bench/solver/lp200.py`.
import math
import os
import random
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ENGINE = os.path.join(HERE, "..", "..", "src", "mcp", "app", "solver", "slv_simplex.py")


def load_engine():
    ns = {"time": time, "math": math, "event_pending": lambda name: False}
    with open(ENGINE, encoding="utf-8") as f:
        exec(f.read(), ns)
    return ns


def make_lp(n, m, seed):
    # max p·x with A x <= b, x >= 0; x* and y* optimal by construction.
    rnd = random.Random(seed)
    A = [[rnd.uniform(0.1, 2.0) for _ in range(n)] for _ in range(m)]
    x = [rnd.uniform(0.5, 3.0) if rnd.random() < 0.4 else 0.0 for _ in range(n)]
    y = [rnd.uniform(0.5, 2.0) if rnd.random() < 0.6 else 0.0 for _ in range(m)]
    b = [sum(A[i][j] * x[j] for j in range(n)) + (0.0 if y[i] > 0 else rnd.uniform(0.5, 5.0)) for i in range(m)]
    aty = [sum(A[i][j] * y[i] for i in range(m)) for j in range(n)]
    p = [aty[j] - (0.0 if x[j] > 0 else rnd.uniform(0.1, 1.0)) for j in range(n)]
    return A, b, p, sum(p[j] * x[j] for j in range(n))


def main():
    eng = load_engine()
    A, b, p, best = make_lp(200, 100, 7)
    ctx = eng["_slv_ctx"](10 ** 6, 600.0)
    t0 = time.perf_counter()
    res = eng["_slv_lp"]([-v for v in p], A, ["<"] * len(A), b, [0.0] * len(p), [1e30] * len(p), ctx)
    secs = time.perf_counter() - t0
    print("status", res["status"], "objective", round(-res["z"], 6), "known optimum", round(best, 6),
          "pivots", ctx["pivots"], "seconds", round(secs, 3))


main()
