#!/usr/bin/env python3
"""Runs one table of statsmodels expressions under korvo's statsmodels
package and under Debian's python3-statsmodels, and reports every case whose
shape, values (to the case's relative tolerance) or error class differ.
A case line is `TOL | expression`, or just the expression for 1e-9.
Usage: statsmodels_oracle.py KORVO"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import oracle_table  # noqa: E402

oracle_table.require_peer("statsmodels", "python3-statsmodels")

PRELUDE = r'''
import math
import numpy as np
import pandas as pd
import statsmodels.api as sm
import statsmodels.formula.api as smf

# Fixed formulas for the data, so both sides see the same numbers.
X1 = [math.sin(i * 0.7) * 3 + i * 0.1 for i in range(30)]
X2 = [math.cos(i * 1.3) * 2 for i in range(30)]
Y = [1.5 + 2.0 * a - 0.75 * b + math.sin(i * 2.1) * 0.8 for i, (a, b) in enumerate(zip(X1, X2))]
X = sm.add_constant(np.array([[a, b] for a, b in zip(X1, X2)]))
B = [1.0 if math.sin(i * 0.9) * 2 + a * 0.5 > 0.3 else 0.0 for i, a in enumerate(X1)]
CNT = [float(int(abs(math.sin(i * 0.45)) * 4 + (a > 1))) for i, a in enumerate(X1)]
G = ["b", "a", "c"] * 10
DF = pd.DataFrame({"y": Y, "x1": X1, "x2": X2, "b": B, "c": CNT, "g": G})
ols = sm.OLS(Y, X).fit()
'''

# statsmodels prints convergence reports unless asked not to.
SIDE_OURS = r'''
fit = lambda m: m.fit()
'''
SIDE_STATSMODELS = r'''
import warnings
warnings.simplefilter("ignore")
fit = lambda m: m.fit(disp=0) if type(m).__name__ in ("Logit", "Poisson") else m.fit()
'''


def main():
    cases = oracle_table.load_tol_cases(os.path.join(HERE, "oracle_cases.txt"))
    return oracle_table.run_both(sys.argv[1], PRELUDE + SIDE_OURS, PRELUDE + SIDE_STATSMODELS, cases, "statsmodels")


if __name__ == "__main__":
    sys.exit(main())
