# The package's own texts (summaries, reprs, errors) and its answers where
# statsmodels' would differ or where the data leave a quantity undefined.
import math
import numpy as np
import pandas as pd
import statsmodels.api as sm
import statsmodels.formula.api as smf


def show(label, f):
    try:
        r = f()
        if hasattr(r, "tolist") and not isinstance(r, pd.Series):
            r = r.tolist()
        print(label, "->", repr(r))
    except Exception as exc:
        print(label, "->", type(exc).__name__ + ":", exc)


X = sm.add_constant([1.0, 2.0, 3.0, 4.0, 5.0, 6.0])
Y = [1.1, 1.9, 3.2, 3.9, 5.3, 5.8]
B = [0.0, 0.0, 1.0, 0.0, 1.0, 1.0]
ols = sm.OLS(Y, X).fit()
print(ols)
print(ols.summary())
logit = sm.Logit(B, X).fit()
print(logit)
print(logit.summary())
pois = sm.GLM([1.0, 0.0, 2.0, 3.0, 2.0, 5.0], X, family=sm.families.Poisson()).fit()
print(pois)
print(pois.summary())
show("add_constant rows", lambda: sm.add_constant([1, 2, 3]))
show("add_constant after", lambda: sm.add_constant(np.array([[2.0], [3.0]]), prepend=False))
show("family names", lambda: [sm.families.Gaussian().name, sm.families.Binomial().name, sm.families.Poisson().name])
show("flat row predict", lambda: [round(v, 9) for v in ols.predict([1.0, 10.0]).tolist()])
show("logit fitted means", lambda: [round(v, 6) for v in logit.fittedvalues.tolist()])
show("logit one step", lambda: [round(v, 12) for v in sm.Logit(B, X).fit(maxiter=1).params.tolist()])
show("gaussian glm bse unscaled", lambda: [round(v, 10) for v in sm.GLM(Y, X).fit().bse.tolist()])
show("gaussian glm null model", lambda: round(sm.GLM(Y, X).fit().llnull, 10))
# undefined quantities
exact = sm.OLS([1.0, 3.0], [[1.0, 0.0], [1.0, 1.0]]).fit()
show("exact fit df", lambda: (exact.df_resid, exact.df_model))
show("exact fit scale and F", lambda: (exact.scale, exact.fvalue, exact.f_pvalue, exact.rsquared_adj))
show("exact fit inference", lambda: (exact.bse.tolist(), exact.pvalues.tolist()))
const = sm.OLS([1.0, 2.0, 6.0], [[1.0], [1.0], [1.0]]).fit()
show("constant only", lambda: (round(const.params.tolist()[0], 12), const.fvalue, const.f_pvalue, const.mse_model))
one = sm.OLS([4.0], [[1.0]]).fit()
show("one row", lambda: (one.params.tolist(), one.mse_total, one.rsquared, one.scale))
show("flat target", lambda: (lambda r: (r.rsquared, r.fvalue, r.f_pvalue))(sm.OLS([2.0, 2.0, 2.0], sm.add_constant([1.0, 2.0, 3.0])).fit()))
show("exact fit of a slope", lambda: (lambda r: (r.fvalue > 1e20, r.f_pvalue < 1e-12))(sm.OLS([1.0, 2.0, 3.0], sm.add_constant([1.0, 2.0, 3.0])).fit()))
show("singular design", lambda: sm.OLS([1.0, 2.0, 3.0], [[1.0, 2.0], [1.0, 2.0], [1.0, 2.0]]).fit())
show("all-zero logit", lambda: sm.Logit([0.0, 0.0, 0.0], [[1.0], [1.0], [1.0]]).fit(maxiter=5).llnull)
# formulas
D = pd.DataFrame({"y": Y, "x": [1.0, 2.0, 3.0, 4.0, 5.0, 6.0], "g": ["b", "a", "c", "b", "a", "c"]})
show("no intercept", lambda: list(smf.ols("y ~ x - 1", D).fit().params.index))
show("treatment coding", lambda: list(smf.ols("y ~ C(g) + x", D).fit().params.index))
show("terms reordered", lambda: list(smf.ols("y ~ x + x:x + C(g)", D).fit().params.index))
show("zero removes intercept", lambda: list(smf.ols("y ~ 0 + x", D).fit().params.index))
show("params are a Series", lambda: type(smf.ols("y ~ x", D).fit().pvalues).__name__)
show("poisson formula model", lambda: smf.poisson("y ~ x", D).fit().summary().splitlines()[0])
show("no tilde", lambda: smf.ols("y + x", D))
show("unknown column", lambda: smf.ols("y ~ w", D))
