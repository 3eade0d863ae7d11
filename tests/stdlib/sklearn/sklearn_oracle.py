#!/usr/bin/env python3
"""Runs one table of sklearn expressions under korvo's sklearn package and
under Debian's python3-sklearn, and reports every case whose shape, values
(to the case's relative tolerance) or error class differ.
A case line is `TOL | expression`, or just the expression for 1e-9.
Usage: sklearn_oracle.py KORVO"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import oracle_table  # noqa: E402

oracle_table.require_peer("sklearn", "python3-sklearn")

# The same text runs on both sides (after the shared out() and case()). The
# data are fixed formulas, so both sides see the same numbers without sharing
# a random generator.
PRELUDE = r'''
import math
import numpy as np
from sklearn import linear_model, preprocessing, decomposition, cluster, model_selection, metrics
from sklearn import naive_bayes, neighbors, pipeline, tree

# Regression data: three features, a known plane plus a wobble.
XR = [[math.sin(i * 0.7) * 3 + i * 0.1, math.cos(i * 1.3) * 2, (i % 7) - 3.0] for i in range(40)]
YR = [1.5 + 2.0 * a - 0.75 * b + 0.3 * c + math.sin(i * 2.1) * 0.4 for i, (a, b, c) in enumerate(XR)]
XN = [[0.5, -1.0, 2.0], [3.0, 0.0, -2.0], [-2.0, 1.5, 0.0]]
XN2 = [[0.5, -1.0], [3.0, 0.0], [-2.0, 1.5]]
# Two classes that overlap, so the logistic weights stay finite.
XC = [[math.sin(i * 0.9) * 2 + (1.0 if i % 2 else -1.0), math.cos(i * 0.4) * 2] for i in range(60)]
YC = [i % 2 if i % 9 else 1 - i % 2 for i in range(60)]
# Three overlapping classes.
X3 = [[math.sin(i * 0.37) * 1.5 + (i % 3) * 1.2, math.cos(i * 0.53) * 1.5 - (i % 3) * 0.8] for i in range(90)]
Y3 = [i % 3 for i in range(90)]
# Three well-separated blobs for k-means.
XB = [[cx + math.sin(i * 1.7) * 0.4, cy + math.cos(i * 2.3) * 0.4] for i in range(30) for cx, cy in [[(0.0, 0.0), (5.0, 5.0), (0.0, 6.0)][i % 3]]]
# Labels as text.
LT = ["cat", "dog", "dog", "bird", "cat", "dog", "bird", "bird", "cat", "dog"]
LP = ["cat", "dog", "cat", "bird", "dog", "dog", "bird", "cat", "cat", "bird"]
YT = [1, 0, 1, 1, 0, 1, 0, 0, 1, 1]
YP = [1, 0, 0, 1, 1, 1, 0, 1, 1, 0]
# Tree data without ties between candidate splits.
XT = [[i * 1.0, (i * 7) % 11 + 0.5] for i in range(24)]
YTC = [0 if i < 8 else (1 if (i * 7) % 11 < 5 else 2) for i in range(24)]
YTR = [math.sin(i * 0.5) * 3 + (i // 6) for i in range(24)]
'''

# Logistic regression: sklearn is asked for the same objective (one model per
# class, an L2 penalty of 1/C that spares the intercept) with a tight Newton
# solver, so the weights agree to the solvers' precision.
SIDE_OURS = r'''
logreg = lambda **kw: linear_model.LogisticRegression(**kw)
'''
SIDE_SKLEARN = r'''
import warnings
warnings.simplefilter("ignore")
logreg = lambda **kw: linear_model.LogisticRegression(solver="newton-cg", tol=1e-12, max_iter=1000, multi_class="ovr", **kw)
'''


def main():
    cases = oracle_table.load_tol_cases(os.path.join(HERE, "oracle_cases.txt"))
    return oracle_table.run_both(sys.argv[1], PRELUDE + SIDE_OURS, PRELUDE + SIDE_SKLEARN, cases, "sklearn")


if __name__ == "__main__":
    sys.exit(main())
