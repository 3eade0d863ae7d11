# The calls whose loops run in native kernels, as people make them:
# KDTree.query of 1000 points among 20000, cdist of 1000 x 1000 points in
# 3 dimensions, kendalltau of 5000 pairs with ties, lu of a 400 x 400 matrix,
# signal.convolve of 1e5 x 101, np.convolve of 2e5 x 50, interp1d and
# CubicSpline of 1e5 points from 1000 knots, lfilter, filtfilt and
# find_peaks of 1e5 samples, and sklearn's KNeighborsClassifier for 500
# queries among 20000 rows of 5.
# Prints one "step<TAB>seconds" line per step (best of REPEAT).
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "numpy_pkg"))
import numpy as np
from scipy import interpolate, linalg, signal, spatial, stats
from scipy.spatial import distance
from sklearn.neighbors import KNeighborsClassifier
from timing import best

np.random.seed(3)
points = np.random.uniform(0.0, 1.0, (20000, 3))
queries = np.random.uniform(0.0, 1.0, (1000, 3))
xa = np.random.normal(0.0, 1.0, (1000, 3))
xb = np.random.normal(0.0, 1.0, (1000, 3))
u = np.round(np.random.normal(0.0, 1.0, 5000), 1)
v = np.round(u + np.random.normal(0.0, 1.0, 5000), 1)
tree = spatial.KDTree(points)
square = np.random.normal(0.0, 1.0, (400, 400))
wave = np.random.normal(0.0, 1.0, 100000)
taps = np.random.uniform(0.0, 1.0, 101)
long_wave = np.random.normal(0.0, 1.0, 200000)
short_taps = np.random.uniform(0.0, 1.0, 50)
knots = np.linspace(0.0, 100.0, 1000)
line = interpolate.interp1d(knots, np.sin(knots))
spline = interpolate.CubicSpline(knots, np.sin(knots))
probes = np.random.uniform(0.0, 100.0, 100000)
b, a = signal.butter(4, 0.1)
train = np.random.normal(0.0, 1.0, (20000, 5))
labels = (train[:, 0] > 0).astype(int)
asked = np.random.normal(0.0, 1.0, (500, 5))
knn = KNeighborsClassifier(n_neighbors=5).fit(train, labels)
noisy = np.sin(np.linspace(0.0, 300.0, 100000)) + np.random.normal(0.0, 0.2, 100000)

steps = [
    ("KDTree.query 1e3", lambda: tree.query(queries, k=3)),
    ("cdist 1e3x1e3x3", lambda: distance.cdist(xa, xb)),
    ("kendalltau 5000", lambda: stats.kendalltau(u, v)),
    ("lu 400", lambda: linalg.lu(square)),
    ("signal.convolve", lambda: signal.convolve(wave, taps)),
    ("np.convolve", lambda: np.convolve(long_wave, short_taps)),
    ("interp1d 1e5", lambda: line(probes)),
    ("CubicSpline 1e5", lambda: spline(probes)),
    ("lfilter 1e5", lambda: signal.lfilter(b, a, noisy)),
    ("filtfilt 1e5", lambda: signal.filtfilt(b, a, noisy)),
    ("find_peaks 1e5", lambda: signal.find_peaks(noisy)),
    ("KNeighbors 500", lambda: knn.predict(asked)),
]
for name, fn in steps:
    print("%s\t%.6f" % (name, best(fn)), flush=True)
