# The package's own texts and the places where it departs from scipy on
# purpose; scipy_goldens.py compares the output with goldens.txt.
import math
import scipy
from scipy import stats, optimize, special
import scipy.constants as constants


def show(label, f):
    try:
        print(label, "->", repr(f()))
    except Exception as exc:
        print(label, "->", type(exc).__name__ + ":", exc)


print(sorted(scipy.__all__))
show("result text", lambda: stats.ttest_ind([1.0, 2.0, 3.0, 4.0], [2.0, 3.0, 4.0, 6.0]))
show("result len and slice", lambda: (len(stats.linregress([1, 2, 3], [1, 2, 4])), stats.linregress([1, 2, 3], [1, 2, 4])[1:3]))
show("describe text", lambda: stats.describe([1.0, 2.0, 3.0, 4.0, 10.0]))
show("constant describe", lambda: stats.describe([1.0, 1.0, 1.0]))
show("mode of ties", lambda: stats.mode([1, 2, 2, 3, 3]))
show("perfect pearsonr", lambda: stats.pearsonr([1, 2, 3], [2, 4, 6]))
show("zscore gives a list", lambda: type(stats.zscore([1.0, 2.0, 3.0])).__name__)
show("norm.ppf ends", lambda: (stats.norm.ppf(0.0), stats.norm.ppf(1.0)))
show("t.ppf ends", lambda: (stats.t.ppf(0.0, 3), stats.t.ppf(1.0, 3)))
show("chi2.ppf of 1", lambda: stats.chi2.ppf(1.0, 2))
show("poisson.ppf of nan", lambda: stats.poisson.ppf(math.nan, 3.0))
show("rankdata bad method", lambda: stats.rankdata([1, 2], method="best"))
# Bad data: the formulas' own arithmetic errors, never a hang.
show("empty describe", lambda: stats.describe([]))
show("empty ttest", lambda: stats.ttest_1samp([], 0.0))
show("zero scale", lambda: stats.norm.cdf(1.0, 0.0, 0.0))
show("nan ttest", lambda: stats.ttest_1samp([1.0, math.nan, 3.0], 0.0))
show("nan t.ppf", lambda: stats.t.ppf(math.nan, 4))
show("brentq signs", lambda: optimize.brentq(lambda x: x * x - 2, 2, 3))
show("brentq nan", lambda: optimize.brentq(lambda x: math.nan if x > 0.5 else -1.0, 0, 2))
show("curve_fit without p0", lambda: optimize.curve_fit(lambda x, a: a * x, [1.0, 2.0], [2.0, 4.0]))
show("optimize result text", lambda: optimize.minimize(lambda p: (p[0] - 1.0) ** 2, [1.0]))
show("slsqp message", lambda: optimize.minimize(lambda p: p[0] ** 2, [1.0], method="SLSQP").message)
show("bfgs message", lambda: optimize.minimize(lambda p: p[0] ** 2, [1.0], method="BFGS").message)
show("least_squares message", lambda: optimize.least_squares(lambda p: p - 1.0, [0.0]).message)
show("root message", lambda: optimize.root(lambda p: p - 1.0, [0.0]).message)
show("root_scalar secant", lambda: optimize.root_scalar(lambda x: x * x + 1.0, x0=1.0, maxiter=20).converged)
show("nelder-mead bounded", lambda: optimize.minimize(lambda p: -p[0], [0.0], options={"maxiter": 50}).nit)
show("minimize_scalar unbounded", lambda: round(optimize.minimize_scalar(lambda x: -x).x))
show("comb outside", lambda: special.comb(3, 5))
show("celsius to fahrenheit", lambda: constants.convert_temperature(100, "Celsius", "Fahrenheit"))
show("reaumur", lambda: constants.convert_temperature(10, "Reaumur", "Celsius"))
show("delisle", lambda: constants.convert_temperature(10, "Kelvin", "Delisle"))
show("unlisted name", lambda: exec("from scipy.stats import bootstrap"))
from scipy import integrate, interpolate
import scipy.sparse as sparse
show("interp1d out of range", lambda: interpolate.interp1d([0, 1, 2], [0, 10, 20])(3))
show("interp1d edge value", lambda: interpolate.interp1d([0, 1, 2], [0, 10, 20], bounds_error=False)(3))
show("interp1d fill", lambda: interpolate.interp1d([0, 1, 2], [0, 10, 20], bounds_error=False, fill_value=-1)([-1, 3]).tolist())
show("cubic extrapolates", lambda: round(float(interpolate.interp1d([0, 1, 2, 3], [0, 1, 8, 27], kind="cubic")(4)), 9))
show("grid clamps", lambda: interpolate.RegularGridInterpolator(([0.0, 1.0], [0.0, 1.0]), [[0.0, 1.0], [2.0, 3.0]])([5.0, -1.0]))
show("solve_ivp message", lambda: integrate.solve_ivp(lambda t, y: -y, [0, 1], [1.0]).message)
show("solve_ivp ends only", lambda: integrate.solve_ivp(lambda t, y: -y, [0, 1], [1.0]).t.tolist())
show("simpson of one sample", lambda: integrate.simpson([3.0]))
show("odeint stiff stays bounded", lambda: integrate.odeint(lambda y, t: -1e6 * y, 1.0, [0.0, 0.01]).shape)
show("sparse text", lambda: sparse.csr_matrix([[0, 1], [2, 0]]))
show("sparse format", lambda: sparse.csr_matrix([[0, 1]]).tocsc().format)
from scipy import signal
show("same takes the longer length", lambda: signal.convolve([1, 2], [3, 4, 5, 6], mode="same").tolist())
show("analog butter", lambda: signal.butter(2, 0.5, analog=True))
show("unknown window", lambda: signal.windows.get_window("kaiser", 4))
show("butter gain at 0", lambda: round(abs(signal.freqz(*signal.butter(2, 0.5), worN=8)[1].tolist_flat()[0]), 12))
show("empty detrend", lambda: signal.detrend([]).tolist())
show("brentq root at an end", lambda: optimize.brentq(lambda x: x - 1, 1, 3))
show("interp1d fill value", lambda: interpolate.interp1d([0, 1, 2], [0, 10, 20], bounds_error=False, fill_value=-1)(3))
