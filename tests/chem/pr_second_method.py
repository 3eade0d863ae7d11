#!/usr/bin/env python3
"""A second method for the chemistry golden's equilibrium numbers: the
Peng-Robinson flash, bubble and dew points of propane and n-butane (no
binary interaction between them), written here from the textbook form of
the equation with NumPy and SciPy, against the numbers the golden
tests/scripts/chem/chem_properties.out holds. The golden then rests on two
methods, not on a recording of the product. Critical constants and acentric
factors: the published values (propane 369.83 K, 42.48 bar, 0.1523;
n-butane 425.12 K, 37.96 bar, 0.2002).
Usage: pr_second_method.py GOLDEN_OUT"""
import math
import re
import sys

import numpy as np
from scipy.optimize import brentq

R = 8.314462618
TC = np.array([369.83, 425.12])
PC = np.array([4.248e6, 3.796e6])
OMEGA = np.array([0.1523, 0.2002])


def ab(T):
    kappa = 0.37464 + 1.54226 * OMEGA - 0.26992 * OMEGA ** 2
    alpha = (1 + kappa * (1 - np.sqrt(T / TC))) ** 2
    return 0.45724 * R ** 2 * TC ** 2 / PC * alpha, 0.07780 * R * TC / PC


def ln_phi(x, T, P, phase):
    a, b = ab(T)
    aij = np.sqrt(np.outer(a, a))
    am, bm = x @ aij @ x, x @ b
    A, B = am * P / (R * T) ** 2, bm * P / (R * T)
    roots = np.roots([1, -(1 - B), A - 3 * B ** 2 - 2 * B, -(A * B - B ** 2 - B ** 3)])
    real = sorted(r.real for r in roots if abs(r.imag) < 1e-10 and r.real > B)
    Z = real[-1] if phase == "vapor" else real[0]
    s2 = math.sqrt(2)
    return (b / bm * (Z - 1) - math.log(Z - B)
            - A / (2 * s2 * B) * (2 * (aij @ x) / am - b / bm) * math.log((Z + (1 + s2) * B) / (Z + (1 - s2) * B)))


def K_values(x, y, T, P):
    return np.exp(ln_phi(x, T, P, "liquid") - ln_phi(y, T, P, "vapor"))


def wilson(T, P):
    return PC / P * np.exp(5.373 * (1 + OMEGA) * (1 - TC / T))


def flash(z, T, P):
    K = wilson(T, P)
    for _ in range(500):
        beta = brentq(lambda v: np.sum(z * (K - 1) / (1 + v * (K - 1))), 1e-12, 1 - 1e-12, xtol=1e-15)
        x = z / (1 + beta * (K - 1))
        y = K * x
        K_new = K_values(x, y, T, P)
        if np.max(np.abs(K_new - K)) < 1e-13:
            break
        K = K_new
    return beta, x, y


def saturation(z, fixed, which, kind):
    """The pressure (kind "p", at temperature `fixed`) or temperature (kind
    "t", at pressure `fixed`) where z is a saturated liquid (bubble) or
    vapour (dew)."""
    def residual(v):
        T, P = (fixed, v) if kind == "p" else (v, fixed)
        K = wilson(T, P)
        for _ in range(500):
            if which == "bubble":
                other = K * z / np.sum(K * z)
                K_new = K_values(z, other, T, P)
            else:
                other = z / K / np.sum(z / K)
                K_new = K_values(other, z, T, P)
            if np.max(np.abs(K_new - K)) < 1e-13:
                break
            K = K_new
        return (np.sum(K * z) - 1) if which == "bubble" else (np.sum(z / K) - 1)
    lo, hi = (3e5, 1.5e6) if kind == "p" else (300.0, 360.0)
    return brentq(residual, lo, hi, xtol=1e-12)


def main():
    golden = open(sys.argv[1], encoding="utf-8").read()
    failures = []

    def check(name, got, want, tol):
        if abs(got - want) > tol:
            failures.append("%s: second method %.9g, golden %.9g" % (name, got, want))

    m = re.search(r"^(\S+) \[(\S+), (\S+)\] \[(\S+), (\S+)\]$", golden, re.M)
    beta, x, y = flash(np.array([0.5, 0.5]), 330.0, 10e5)
    for name, got, want in zip(["beta", "x0", "x1", "y0", "y1"], [beta, x[0], x[1], y[0], y[1]],
                               map(float, m.groups())):
        check("flash " + name, got, want, 2e-6)
    z = np.array([0.4, 0.6])
    for which, kind, fixed, tol in (("bubble", "p", 320.0, 0.2), ("dew", "p", 320.0, 0.2),
                                    ("bubble", "t", 10e5, 2e-3), ("dew", "t", 10e5, 2e-3)):
        want = float(re.search(r"^%s_%s \S.*\] (\S+) \[\]$" % (which, kind), golden, re.M).group(1))
        check("%s_%s" % (which, kind), saturation(z, fixed, which, kind), want, tol)
    for f in failures:
        print("FAIL", f)
    if failures:
        return 1
    print("ok: the golden's flash and saturation numbers agree with the second method")
    return 0


if __name__ == "__main__":
    sys.exit(main())
