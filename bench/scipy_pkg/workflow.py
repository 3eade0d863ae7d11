# An analysis script as people write it: two samples compared, a trend
# fitted, a decay curve fitted, an integral, an ODE, a smoothing filter, a
# sparse solve and a minimisation.
# Prints one "step<TAB>seconds" line per step (best of REPEAT, numpy_pkg's
# timing rule).
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numpy_pkg"))
import numpy as np
from scipy import stats, optimize, integrate, signal
import scipy.sparse as sparse
import scipy.sparse.linalg as splinalg
from timing import best

np.random.seed(7)
a = np.random.normal(10.0, 2.0, 1000000)
b = np.random.normal(10.1, 2.5, 1000000)
x = np.linspace(0.0, 10.0, 100000)
y = 3.0 * x + 2.0 + np.random.normal(0.0, 1.0, 100000)
xs = np.linspace(0.0, 5.0, 200)
noisy = np.sin(np.linspace(0.0, 200.0, 100000)) + np.random.normal(0.0, 0.3, 100000)
taps = signal.firwin(15, 0.1)
n = 300
lap = sparse.diags([[-1.0] * (n - 1), [2.0] * n, [-1.0] * (n - 1)], [-1, 0, 1], format="csr")
rhs = np.ones(n)
ys = 4.0 * np.exp(-1.3 * xs) + 0.5 + np.random.normal(0.0, 0.02, 200)


def model(t, amp, rate, base):
    return amp * np.exp(-rate * t) + base


def rosen(p):
    return sum(100.0 * (p[i + 1] - p[i] ** 2) ** 2 + (1 - p[i]) ** 2 for i in range(len(p) - 1))


steps = [
    ("ttest_ind 1e6", lambda: stats.ttest_ind(a, b, equal_var=False)),
    ("linregress 1e5", lambda: stats.linregress(x, y)),
    ("curve_fit 200", lambda: optimize.curve_fit(model, xs, ys, p0=[1.0, 1.0, 0.0])),
    ("quad", lambda: integrate.quad(lambda t: math.exp(-t * t) * math.cos(3 * t), -5.0, 5.0)),
    ("odeint 1e3 times", lambda: integrate.odeint(lambda s, t: [s[1], -0.1 * s[1] - s[0]], [1.0, 0.0], np.linspace(0, 50, 1000))),
    ("convolve 1e5 x 15", lambda: signal.convolve(noisy, taps, mode="same")),
    ("sparse solve 300", lambda: splinalg.spsolve(lap, rhs)),
    ("minimize BFGS 10", lambda: optimize.minimize(rosen, np.zeros(10), method="BFGS")),
]
for name, fn in steps:
    print("%s\t%.6f" % (name, best(fn)))
