#!/usr/bin/env python3
"""Checks the _nprandom streams against a reference written here from the
generator's description (additive lagged Fibonacci, lags 607 and 273, state
from splitmix64 of the seed; 63-bit words, uniform floats u63 / 2^63,
unbiased integers by rejection, the 128-layer ziggurat), the entries'
argument readings and errors, and the moments of a large normal sample.
Usage: random_streams.py KORVO"""
import math
import os
import subprocess  # before the path below: a golden script here is named select
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from korvo_batch import run_batch  # noqa: E402

M64 = (1 << 64) - 1


class Ref:
    def __init__(self, seed):
        s = seed & M64
        self.vec = []
        for _ in range(607):
            s = (s + 0x9E3779B97F4A7C15) & M64
            z = s
            z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M64
            z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M64
            self.vec.append(z ^ (z >> 31))
        self.tap, self.feed = 0, 607 - 273

    def u63(self):
        self.tap = (self.tap - 1) % 607
        self.feed = (self.feed - 1) % 607
        x = (self.vec[self.feed] + self.vec[self.tap]) & M64
        self.vec[self.feed] = x
        return x & ((1 << 63) - 1)

    def uniform(self):
        while True:
            u = self.u63() / 2.0 ** 63
            if u < 1.0:
                return u

    def below_bits(self, n, bits):
        draw = self.u63 if bits == 63 else (lambda: self.u63() >> 32)
        if n & (n - 1) == 0:
            return draw() & (n - 1)
        top = (1 << bits) - 1 - (1 << bits) % n
        v = draw()
        while v > top:
            v = draw()
        return v % n

    def below(self, n):
        return self.below_bits(n, 31 if n < (1 << 31) else 63)

    def draw32(self):
        v = self.u63() >> 31
        return v - (1 << 32) if v >= (1 << 31) else v

    def normal(self):
        while True:
            hz = self.draw32()
            iz = hz & 127
            if abs(hz) < KN[iz]:
                return hz * WN[iz]
            x = hz * WN[iz]
            if iz == 0:
                while True:
                    x = -math.log(self.uniform()) / R
                    y = -math.log(self.uniform())
                    if not y + y < x * x:
                        break
                return R + x if hz > 0 else -R - x
            if FN[iz] + self.uniform() * (FN[iz - 1] - FN[iz]) < math.exp(-0.5 * x * x):
                return x
            # a rejected wedge draws afresh, exactly as the first attempt


# Marsaglia and Tsang's table set-up for 128 layers.
R = 3.442619855899
KN, WN, FN = [0] * 128, [0.0] * 128, [0.0] * 128


def zigset():
    m1, vn = 2147483648.0, 9.91256303526217e-3
    dn = tn = R
    q = vn / math.exp(-0.5 * dn * dn)
    KN[0], KN[1] = int((dn / q) * m1), 0
    WN[0], WN[127] = q / m1, dn / m1
    FN[0], FN[127] = 1.0, math.exp(-0.5 * dn * dn)
    for i in range(126, 0, -1):
        dn = math.sqrt(-2.0 * math.log(vn / dn + math.exp(-0.5 * dn * dn)))
        KN[i + 1] = int((dn / tn) * m1)
        tn = dn
        FN[i] = math.exp(-0.5 * dn * dn)
        WN[i] = dn / m1


zigset()


def permutation(g, n):
    out = list(range(n))
    for i in range(n - 1, 0, -1):
        j = g.below(i + 1)
        out[i], out[j] = out[j], out[i]
    return out


def sample(g, m, n):
    pool, out = list(range(m)), []
    for i in range(n):
        j = i + g.below(m - i)
        pool[i], pool[j] = pool[j], pool[i]
        out.append(pool[i])
    return out


# (korvo expression, the expected value computed on the reference generator
# g, which follows the same calls in the same order)
def expected():
    g = Ref(1)
    yield "R.random(5)", ["float64", [g.uniform() for _ in range(5)]]
    yield "R.standard_normal(400)", ["float64", [g.normal() for _ in range(400)]]
    yield "R.normal(10, 0.5, 3)", ["float64", [g.normal() * 0.5 + 10 for _ in range(3)]]
    yield "R.uniform(2, 1, 4)", ["float64", [2 + g.uniform() * (1 - 2) for _ in range(4)]]
    yield "R.randint(-3, 1000, 6)", ["int64", [-3 + g.below_bits(1003, 63) for _ in range(6)]]
    yield "R.randint(0, 2 ** 40, 3)", ["int64", [g.below_bits(1 << 40, 63) for _ in range(3)]]
    yield "R.permutation(9)", ["int64", permutation(g, 9)]
    yield "R.choice_idx(7, 5)", ["int64", [g.below(7) for _ in range(5)]]
    yield "R.choice_idx(10, 4, False)", ["int64", sample(g, 10, 4)]
    yield "R.choice_idx(3, 3, 0.0)", ["int64", sample(g, 3, 3)]
    yield "R.choice_idx(2 ** 33, 2)", ["int64", [g.below(1 << 33) + 0 for _ in range(2)]]
    yield "R.permutation(1)", ["int64", [0]]  # no draw
    yield "R.random(0)", ["float64", []]
    yield "R.randint(0, 1, 4)", ["int64", [g.below_bits(1, 63) for _ in range(4)]]
    g = Ref(1)
    yield "R.seed(1) or R.random(2)", ["float64", [g.uniform() for _ in range(2)]]
    for s in ("", "None", "0", "2.5", "'7'"):
        g = Ref(0)
        yield f"R.seed({s}) or R.random(2)", ["float64", [g.uniform() for _ in range(2)]]
    g = Ref(1)
    yield "R.seed(True) or R.random(1)", ["float64", [g.uniform()]]
    g = Ref(-5)
    yield "R.seed(-5) or R.randint(1, 7, 3)", ["int64", [1 + g.below_bits(6, 63) for _ in range(3)]]
    for expr, text in (("R.randint(5, 5, 3)", "ValueError: low >= high"),
                       ("R.randint(5, 4, 3)", "ValueError: low >= high"),
                       ("R.choice_idx(3, 4, False)",
                        "ValueError: cannot take a larger sample than population when replace=False")):
        yield f"err(lambda: {expr})", text
    for expr in ("R.choice_idx(0, 2)", "R.random(-1)", "R.random()", "R.normal(0, 1)", "R.random(2 ** 40)",
                 "R.randint(-2 ** 63, 2 ** 63 - 1, 1)"):
        yield f"kind(lambda: {expr})", "error"
    # a failing call leaves the stream where it was
    g = Ref(-5)
    yield "R.seed(-5) or kind(lambda: R.randint(3, 3, 1)) and R.random(1)", ["float64", [g.uniform()]]


PRELUDE = """import _npcore as np
import _nprandom as R
def out(r):
    if repr(r).startswith("_npbuf("):
        return [np.dtype(r), np.tolist(r)]
    return r
def err(f):
    try:
        f()
    except Exception as e:
        return type(e).__name__ + ": " + str(e)
    return "no error"
def kind(f):
    try:
        f()
    except Exception as e:
        return "error"
    return "no error"
"""


def main():
    cases = list(expected())
    tail = ("z = np.tolist(R.standard_normal(400000))\n"
            "print(repr([sum(z) / len(z), sum(x * x for x in z) / len(z), "
            "sum(1 for x in z if abs(x) > 3.442619855899) / len(z)]))\n")
    lines = run_batch(sys.argv[1], PRELUDE, [expr for expr, _ in cases], tail, 1, timeout=120)
    if lines is None:
        return 1
    bad = 0
    for (expr, want), line in zip(cases, lines):
        got = eval(line)
        if got != want:
            bad += 1
            print("DIFF", expr, "->", repr(got)[:200], "want", repr(want)[:200])
    mean, second, tail = eval(lines[-1])
    # 400,000 deviates: the mean within 5 standard errors, the variance
    # likewise, and the share beyond the ziggurat's base (2 x 2.88e-4).
    if abs(mean) > 0.008 or abs(second - 1) > 0.012 or not 4.5e-4 < tail < 7.0e-4:
        bad += 1
        print("DIFF moments", mean, second, tail)
    print(f"{len(cases) + 1 - bad} of {len(cases) + 1} random cases agree")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
