# The larger calls: a 10^6-sample smoothing filter, an ODE reported at
# 10^5 times and a 100-variable minimisation, timed once each.
# Prints one "step<TAB>seconds" line per step.
import time

import numpy as np
from scipy import optimize, integrate, signal

np.random.seed(7)
noisy = np.sin(np.linspace(0.0, 2000.0, 1000000)) + np.random.normal(0.0, 0.3, 1000000)
taps = signal.firwin(15, 0.1)


def rosen(p):
    return sum(100.0 * (p[i + 1] - p[i] ** 2) ** 2 + (1 - p[i]) ** 2 for i in range(len(p) - 1))


steps = [
    ("convolve 1e6 x 15", lambda: signal.convolve(noisy, taps, mode="same")),
    ("odeint 1e5 times", lambda: integrate.odeint(lambda s, t: [s[1], -0.1 * s[1] - s[0]], [1.0, 0.0],
                                                  np.linspace(0, 5000, 100000))),
    ("minimize BFGS 100", lambda: optimize.minimize(rosen, np.zeros(100), method="BFGS")),
]
for name, fn in steps:
    t = time.perf_counter()
    fn()
    print("%s\t%.6f" % (name, time.perf_counter() - t), flush=True)
