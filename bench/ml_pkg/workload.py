# Model fitting as people write it: a least-squares regression on 10^6 rows
# of 10 features, k-means on 10^5 points and an OLS fit with full inference,
# each timed once (the larger fits take seconds, so one run is enough).
# Prints one "step<TAB>seconds" line per step.
import time

import numpy as np
from sklearn.linear_model import LinearRegression
from sklearn.cluster import KMeans
import statsmodels.api as sm

np.random.seed(7)
X = np.random.random((1000000, 10))
w = np.arange(1.0, 11.0)
y = X.dot(w) + 3.0 + np.random.normal(0.0, 0.1, 1000000)
centres = np.array([[0.0, 0.0], [6.0, 1.0], [2.0, 7.0], [-5.0, 4.0], [8.0, -6.0]])
pts = np.vstack([c + np.random.normal(0.0, 1.0, (20000, 2)) for c in centres])
Xo = sm.add_constant(X[:100000, :5])
yo = y[:100000]

steps = [
    ("linreg 1e6 x 10", lambda: LinearRegression().fit(X, y)),
    ("kmeans 1e5 k=5", lambda: KMeans(n_clusters=5, n_init=3, max_iter=100, random_state=0).fit(pts)),
    ("OLS 1e5 x 6", lambda: sm.OLS(yo, Xo).fit().summary()),
]
for name, fn in steps:
    t = time.perf_counter()
    fn()
    print("%s\t%.6f" % (name, time.perf_counter() - t), flush=True)
