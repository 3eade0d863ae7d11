# Descriptive statistics and regression: location, spread and moments,
# order statistics, ranks and percentiles, covariance and correlation, the
# least-squares line and what is derived from it, and the in-cell SPARKLINE.
# "Numbers" are those of _num: errors propagate, logicals inside ranges are
# skipped.


def _sorted_nums(*args):
    return sorted(_num(*args))


# ---- location, spread and moments ---------------------------------------------------

def MEDIAN(*args):
    s = _sorted_nums(*args)
    n = len(s)
    if not n:
        return "#NUM!"
    h = n // 2
    if n % 2:
        return s[h]
    return (s[h - 1] + s[h]) / 2


def _mode_counts(xs):
    # (counts by value, values in order of first appearance)
    counts = {}
    order = []
    for x in xs:
        if x in counts:
            counts[x] += 1
        else:
            counts[x] = 1
            order.append(x)
    return counts, order


def MODE(*args):
    counts, order = _mode_counts(_num(*args))
    best = None
    top = 1
    for v in order:
        if counts[v] > top:
            best, top = v, counts[v]
    return "#N/A" if best is None else best


def MODEMULT(*args):
    xs = _num(*args)
    if not xs:
        return "#NUM!"
    counts, order = _mode_counts(xs)
    top = max(counts.values())
    return [[v] for v in sorted(v for v in order if counts[v] == top)]


def STDEV(*args):
    return _sd(_num(*args), True)


def STDEVP(*args):
    return _sd(_num(*args), False)


def STDEVA(*args):
    return _sd(_gap_nums_a(*args), True)


def STDEVPA(*args):
    return _sd(_gap_nums_a(*args), False)


def VAR(*args):
    return _variance(_num(*args), True)


def VARP(*args):
    return _variance(_num(*args), False)


def VARA(*args):
    return _variance(_gap_nums_a(*args), True)


def VARPA(*args):
    return _variance(_gap_nums_a(*args), False)


def AVEDEV(*args):
    xs = _num(*args)
    if not xs:
        return 0
    m = sum(xs) / len(xs)
    return sum(abs(x - m) for x in xs) / len(xs)


def DEVSQ(*args):
    xs = _num(*args)
    if not xs:
        return 0
    m = sum(xs) / len(xs)
    return sum((x - m) ** 2 for x in xs)


def GEOMEAN(*args):
    xs = _num(*args)
    if not xs or any(x <= 0 for x in xs):
        return "#NUM!"
    p = 1.0
    for x in xs:
        p *= x
    if p == 0.0 or p == float("inf"):
        # The product left the floating range; the mean of the logarithms
        # gives the same value without overflowing.
        return math.exp(sum(math.log(x) for x in xs) / len(xs))
    return p ** (1.0 / len(xs))


def HARMEAN(*args):
    xs = _num(*args)
    if not xs or any(x <= 0 for x in xs):
        return "#NUM!"
    return len(xs) / sum(1.0 / x for x in xs)


def TRIMMEAN(array, percent):
    s = _sorted_nums(array)
    p = float(percent)
    if p < 0 or p > 1:
        return "#NUM!"
    k = int(len(s) * p / 2)
    rest = s[k:len(s) - k]
    if not rest:
        return "#DIV/0!"
    return sum(rest) / len(rest)


def _moments(xs, sample):
    # (mean, standard deviation) or None when the values do not vary.
    n = len(xs)
    m = sum(xs) / n
    ss = sum((x - m) ** 2 for x in xs)
    if ss == 0:
        return None
    return m, math.sqrt(ss / (n - 1 if sample else n))


def SKEW(*args):
    xs = _num(*args)
    n = len(xs)
    if n < 3:
        return "#DIV/0!"
    ms = _moments(xs, True)
    if ms is None:
        return "#DIV/0!"
    m, s = ms
    return n / ((n - 1) * (n - 2)) * sum(((x - m) / s) ** 3 for x in xs)


def SKEWP(*args):
    xs = _num(*args)
    n = len(xs)
    if n < 2:
        return "#DIV/0!"
    ms = _moments(xs, False)
    if ms is None:
        return "#DIV/0!"
    m, s = ms
    return sum(((x - m) / s) ** 3 for x in xs) / n


def KURT(*args):
    xs = _num(*args)
    n = len(xs)
    if n < 4:
        return "#DIV/0!"
    ms = _moments(xs, True)
    if ms is None:
        return "#DIV/0!"
    m, s = ms
    q = sum(((x - m) / s) ** 4 for x in xs)
    return (n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * q
            - 3 * (n - 1) ** 2 / ((n - 2) * (n - 3)))


def _cov_sum(ps):
    n = len(ps)
    ma = sum(a for a, _b in ps) / n
    mb = sum(b for _a, b in ps) / n
    return sum((a - ma) * (b - mb) for a, b in ps)


def COVARIANCEP(a, b):
    ps = _pairs(a, b)
    if not ps:
        return "#DIV/0!"
    return _cov_sum(ps) / len(ps)


def COVARIANCES(a, b):
    ps = _pairs(a, b)
    if len(ps) < 2:
        return "#DIV/0!"
    return _cov_sum(ps) / (len(ps) - 1)


def CORREL(a, b):
    ps = _pairs(a, b)
    n = len(ps)
    if n < 2:
        return "#DIV/0"
    mx = sum(x for x, _y in ps) / n
    my = sum(y for _x, y in ps) / n
    sxx = sum((x - mx) ** 2 for x, _y in ps)
    syy = sum((y - my) ** 2 for _x, y in ps)
    if sxx == 0 or syy == 0:
        return "#DIV/0"
    return sum((x - mx) * (y - my) for x, y in ps) / math.sqrt(sxx * syy)


def RSQ(known_y, known_x):
    r = CORREL(known_y, known_x)
    return r if isinstance(r, str) else r * r


def STANDARDIZE(x, mean, sd):
    sd = float(sd)
    if sd == 0:
        return "#DIV/0!"
    return (float(x) - float(mean)) / sd


def FISHER(x):
    x = float(x)
    if abs(x) >= 1:
        return "#NUM!"
    return 0.5 * math.log((1 + x) / (1 - x))


def FISHERINV(y):
    return math.tanh(float(y))


# ---- order statistics, ranks and percentiles -----------------------------------------

def _kth(array, k, desc):
    s = _sorted_nums(array)
    k = int(float(k))
    if k < 1 or k > len(s):
        return "#NUM!"
    return s[-k] if desc else s[k - 1]


def LARGE(array, k):
    return _kth(array, k, True)


def SMALL(array, k):
    return _kth(array, k, False)


def _rank_vals(ref, logicals):
    out = []
    for v in _flat_any(ref):
        if isinstance(v, bool):
            if logicals:
                out.append(1 if v else 0)
        elif _isnum(v):
            out.append(v)
        elif isinstance(v, str) and v in _XL_ERRORS:
            raise ValueError("a value is " + v)
    return out


def RANK(x, ref, order=0):
    x = float(x)
    s = sorted(_rank_vals(ref, True), reverse=not order)
    for i, v in enumerate(s):
        if v == x:
            return i + 1
    return "#N/A"


def RANKAVG(x, ref, order=0):
    x = float(x)
    s = sorted(_rank_vals(ref, False), reverse=not order)
    pos = [i + 1 for i, v in enumerate(s) if v == x]
    if not pos:
        return "#N/A"
    return sum(pos) / len(pos)


def PERCENTILE(array, q):
    s = _sorted_nums(array)
    q = float(q)
    if not s or q < 0 or q > 1:
        return "#NUM!"
    k = (len(s) - 1) * q
    f = int(k)
    if f >= len(s) - 1:
        return s[f]
    return s[f] + (s[f + 1] - s[f]) * (k - f)


def QUARTILE(array, q):
    return PERCENTILE(array, int(float(q)) / 4)


def PERCENTILEEXC(array, k):
    s = _sorted_nums(array)
    k = float(k)
    n = len(s)
    if not s or k <= 0 or k >= 1:
        return "#NUM!"
    h = (n + 1) * k
    if h < 1 or h > n:
        return "#NUM!"
    h0 = int(h)
    if h0 == n:
        return _gap_fix(float(s[n - 1]))
    return _gap_fix(s[h0 - 1] + (h - h0) * (s[h0] - s[h0 - 1]))


def QUARTILEEXC(array, q):
    q = int(float(q))
    if q < 1 or q > 3:
        return "#NUM!"
    return PERCENTILEEXC(array, q / 4)


def _cut(v, sig):
    p = 10.0 ** sig
    return math.floor(_clean15(v * p)) / p


def PERCENTRANK(array, x, significance=3):
    s = _sorted_nums(array)
    x = float(x)
    sig = int(float(significance))
    n = len(s)
    if n < 2 or sig < 1 or x < s[0] or x > s[-1]:
        return "#NUM!"
    below = sum(1 for v in s if v < x)
    if x in s:
        return _cut(below / (n - 1), sig)
    lo = s[below - 1]
    hi = s[below]
    return _cut((below - 1 + (x - lo) / (hi - lo)) / (n - 1), sig)


def _percentrank_pos(array, x, significance, pos):
    s = _sorted_nums(array)
    x = float(x)
    sig = int(float(significance))
    n = len(s)
    if not n or sig < 1:
        return "#NUM!"
    if x < s[0] or x > s[-1]:
        return "#N/A"
    v = None
    for i in range(n):
        if s[i] == x:
            v = pos(i, n)
            break
        if i + 1 < n and s[i] < x < s[i + 1]:
            a, b = pos(i, n), pos(i + 1, n)
            v = a + (b - a) * (x - s[i]) / (s[i + 1] - s[i])
            break
    p = 10.0 ** sig
    return int(v * p + 1e-9) / p


def PERCENTRANKINC(array, x, significance=3):
    return _percentrank_pos(array, x, significance,
                            lambda i, n: i / (n - 1) if n > 1 else 1.0)


def PERCENTRANKEXC(array, x, significance=3):
    return _percentrank_pos(array, x, significance, lambda i, n: (i + 1) / (n + 1))


def FREQUENCY(data, bins):
    xs = _sorted_nums(data)
    bs = _sorted_nums(bins)
    out = []
    prev = None
    for b in bs:
        out.append(float(sum(1 for x in xs if (prev is None or x > prev) and x <= b)))
        prev = b
    out.append(float(sum(1 for x in xs if prev is None or x > prev)))
    return [[c] for c in out]


# ---- regression -----------------------------------------------------------------------

def _xy(known_y, known_x):
    # (x values, y values) of the pairs where both sides are numbers.
    ps = _pairs(known_x, known_y)
    return [p[0] for p in ps], [p[1] for p in ps]


def _no_x(known_x):
    # A known_x left off, given as a logical or arriving as the 0 of an
    # omitted middle argument: x is 1, 2, ... n.
    return known_x is None or isinstance(known_x, bool) or \
        (not isinstance(known_x, list) and known_x is not _BLANK and known_x == 0)


def _xy_default(known_y, known_x):
    if _no_x(known_x):
        ys = _num(known_y)
        return [float(i + 1) for i in range(len(ys))], ys
    return _xy(known_y, known_x)


def SLOPE(known_y, known_x):
    x, y = _xy(known_y, known_x)
    fit = _line_fit(x, y)
    return "#DIV/0" if fit is None else fit[0]


def INTERCEPT(known_y, known_x):
    x, y = _xy(known_y, known_x)
    fit = _line_fit(x, y)
    return "#DIV/0" if fit is None else fit[1]


def FORECAST(x, known_y, known_x):
    x = float(x)
    xs, ys = _xy(known_y, known_x)
    fit = _line_fit(xs, ys)
    if fit is None:
        return "#DIV/0!"
    return fit[1] + fit[0] * x


def STEYX(known_y, known_x):
    xs, ys = _xy(known_y, known_x)
    fit = _line_fit(xs, ys)
    if fit is None:
        return "#NUM!"
    n = len(xs)
    if n == 2:
        return "#DIV/0!"
    slope, icpt = fit
    return math.sqrt(sum((y - (icpt + slope * x)) ** 2 for x, y in zip(xs, ys)) / (n - 2))


def LINEST(known_y, known_x=None, const=True, stats=False):
    xs, ys = _xy_default(known_y, known_x)
    const = bool(const)
    fit = _line_fit(xs, ys, const)
    if fit is None:
        return "#NUM!" if const else "#DIV/0!"
    slope, icpt = fit
    if not stats:
        return [[slope, icpt]]
    n = len(xs)
    fitted = [icpt + slope * x for x in xs]
    ssres = sum((y - f) ** 2 for y, f in zip(ys, fitted))
    if const:
        my = sum(ys) / n
        ssreg = sum((f - my) ** 2 for f in fitted)
        df = n - 2
        mx = sum(xs) / n
        sxx = sum((x - mx) ** 2 for x in xs)
    else:
        ssreg = sum(f * f for f in fitted)
        df = n - 1
        mx = 0.0
        sxx = sum(x * x for x in xs)
    se_y = math.sqrt(ssres / df) if df > 0 else 0.0
    se_slope = se_y / math.sqrt(sxx) if sxx else 0.0
    se_icpt = se_y * math.sqrt(1.0 / n + mx * mx / sxx) if const else "#N/A"
    tot = ssreg + ssres
    r2 = ssreg / tot if tot else 1.0
    f = "#NUM!" if ssres == 0 or df <= 0 else ssreg / (ssres / df)
    return [[slope, icpt], [se_slope, se_icpt], [r2, se_y], [f, df], [ssreg, ssres]]


def _new_x(new_x, xs):
    if new_x is None:
        return xs
    return [float(v) for v in _num(new_x)]


def TREND(known_y, known_x=None, new_x=None):
    xs, ys = _xy_default(known_y, known_x)
    fit = _line_fit(xs, ys)
    if fit is None:
        return "#NUM!"
    slope, icpt = fit
    return [[icpt + slope * x] for x in _new_x(new_x, xs)]


def GROWTH(known_y, known_x=None, new_x=None):
    xs, ys = _xy_default(known_y, known_x)
    if any(y <= 0 for y in ys):
        return "#NUM!"
    fit = _line_fit(xs, [math.log(y) for y in ys])
    if fit is None:
        return "#NUM!"
    slope, icpt = fit
    return [[math.exp(icpt + slope * x)] for x in _new_x(new_x, xs)]


def LOGEST(known_y, known_x=None, const=True):
    ys = _num(known_y)
    if any(y <= 0 for y in ys):
        return "#NUM!"
    if _no_x(known_x):
        xs = [float(i + 1) for i in range(len(ys))]
    else:
        xs = _num(known_x)
    if len(xs) != len(ys) or len(ys) < 2:
        return "#REF!"
    fit = _line_fit(xs, [math.log(y) for y in ys], bool(const))
    if fit is None:
        return "#DIV/0!"
    return [[math.exp(fit[0]), math.exp(fit[1])]]


_SPARK = "▁▂▃▄▅▆▇█"


def SPARKLINE(*data):
    xs = _num(*data)
    if not xs:
        return ""
    lo, hi = min(xs), max(xs)
    if lo == hi:
        return "▄" * len(xs)
    return "".join(_SPARK[int((v - lo) / (hi - lo) * 7 + 0.5)] for v in xs)


_FN_IMPL.update({
    "MEDIAN": MEDIAN, "MODE": MODE, "MODEMULT": MODEMULT, "STDEV": STDEV, "STDEVP": STDEVP,
    "STDEVA": STDEVA, "STDEVPA": STDEVPA, "VAR": VAR, "VARP": VARP, "VARA": VARA,
    "VARPA": VARPA, "AVEDEV": AVEDEV, "DEVSQ": DEVSQ, "GEOMEAN": GEOMEAN, "HARMEAN": HARMEAN,
    "TRIMMEAN": TRIMMEAN, "LARGE": LARGE, "SMALL": SMALL, "RANK": RANK, "RANKEQ": RANK,
    "RANKAVG": RANKAVG, "PERCENTILE": PERCENTILE, "QUARTILE": QUARTILE,
    "PERCENTILEEXC": PERCENTILEEXC, "QUARTILEEXC": QUARTILEEXC, "PERCENTRANK": PERCENTRANK,
    "PERCENTRANKINC": PERCENTRANKINC, "PERCENTRANKEXC": PERCENTRANKEXC,
    "FREQUENCY": FREQUENCY, "SKEW": SKEW, "SKEWP": SKEWP, "KURT": KURT,
    "COVARIANCEP": COVARIANCEP, "COVARIANCES": COVARIANCES, "COVAR": COVARIANCEP,
    "CORREL": CORREL, "PEARSON": CORREL, "RSQ": RSQ, "SLOPE": SLOPE, "INTERCEPT": INTERCEPT,
    "FORECAST": FORECAST, "STEYX": STEYX, "LINEST": LINEST, "LOGEST": LOGEST, "TREND": TREND,
    "GROWTH": GROWTH, "STANDARDIZE": STANDARDIZE, "FISHER": FISHER, "FISHERINV": FISHERINV,
    "SPARKLINE": SPARKLINE,
})

_fn_help_add("Statistical", """
MEDIAN(number1, [number2], …) | The middle of the numbers.
MODE(number1, [number2], …) | The most frequent number.
MODEMULT(number1, [number2], …) | Every most frequent number, as a column.
STDEV(number1, [number2], …) | The sample standard deviation.
STDEVP(number1, [number2], …) | The population standard deviation. | Compatibility
STDEVA(value1, [value2], …) | The sample standard deviation, counting text as 0 and logicals as 1 or 0.
STDEVPA(value1, [value2], …) | The population standard deviation, counting text as 0 and logicals as 1 or 0.
VAR(number1, [number2], …) | The sample variance.
VARP(number1, [number2], …) | The population variance. | Compatibility
VARA(value1, [value2], …) | The sample variance, counting text as 0 and logicals as 1 or 0.
VARPA(value1, [value2], …) | The population variance, counting text as 0 and logicals as 1 or 0.
AVEDEV(number1, [number2], …) | The mean absolute deviation from the mean.
DEVSQ(number1, [number2], …) | The sum of squared deviations from the mean.
GEOMEAN(number1, [number2], …) | The geometric mean of positive numbers.
HARMEAN(number1, [number2], …) | The harmonic mean of positive numbers.
TRIMMEAN(array, percent) | The mean without a share of the smallest and largest values.
LARGE(array, k) | The k-th largest number.
SMALL(array, k) | The k-th smallest number.
RANK(number, ref, [order]) | The rank of a number in a list.
RANKEQ(number, ref, [order]) | The rank of a number in a list; ties take the top rank.
RANKAVG(number, ref, [order]) | The rank of a number in a list; ties take their average rank.
PERCENTILE(array, k) | The k-th percentile, k from 0 to 1 inclusive.
QUARTILE(array, quart) | A quartile, 0 to 4.
PERCENTILEEXC(array, k) | The k-th percentile, k between 0 and 1 exclusive.
QUARTILEEXC(array, quart) | A quartile, 1 to 3, by the exclusive percentile.
PERCENTRANK(array, x, [significance]) | The rank of a value as a share of the data. | Compatibility
PERCENTRANKINC(array, x, [significance]) | The rank of a value as a share of the data, 0 to 1 inclusive.
PERCENTRANKEXC(array, x, [significance]) | The rank of a value as a share of the data, 0 to 1 exclusive.
FREQUENCY(data_array, bins_array) | How many values fall into each bin, as a column.
SKEW(number1, [number2], …) | The sample skewness.
SKEWP(number1, [number2], …) | The population skewness.
KURT(number1, [number2], …) | The sample excess kurtosis.
COVARIANCEP(array1, array2) | The population covariance of paired values.
COVARIANCES(array1, array2) | The sample covariance of paired values.
COVAR(array1, array2) | The population covariance of paired values. | Compatibility
CORREL(array1, array2) | The correlation coefficient of paired values.
PEARSON(array1, array2) | The Pearson correlation coefficient of paired values.
RSQ(known_y's, known_x's) | The square of the correlation coefficient.
SLOPE(known_y's, known_x's) | The slope of the least-squares line.
INTERCEPT(known_y's, known_x's) | The intercept of the least-squares line.
FORECAST(x, known_y's, known_x's) | The least-squares line's value at x.
STEYX(known_y's, known_x's) | The standard error of the predicted y values.
LINEST(known_y's, [known_x's], [const], [stats]) | The least-squares line, with its statistics on request.
LOGEST(known_y's, [known_x's], [const]) | The exponential curve fitted to the data.
TREND(known_y's, [known_x's], [new_x's]) | Values on the least-squares line.
GROWTH(known_y's, [known_x's], [new_x's]) | Values on the fitted exponential curve.
STANDARDIZE(x, mean, standard_dev) | A value as standard deviations from the mean.
FISHER(x) | The Fisher transformation.
FISHERINV(y) | The inverse of the Fisher transformation.
SPARKLINE(data) | A small bar chart of the numbers as block characters.
""")
