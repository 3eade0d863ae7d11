# Probability distributions, their inverses and the statistical tests, on
# four kernels of our own: a Lanczos log-gamma, the regularized lower
# incomplete gamma, the regularized incomplete beta and one bisection
# inverse for every rising distribution function.  The iteration caps and
# floors are fixed so results are the same on every interpreter.

_LANCZOS = (676.5203681218851, -1259.1392167224028, 771.32342877765313,
            -176.61502916214059, 12.507343278686905, -0.13857109526572012,
            9.9843695780195716e-6, 1.5056327351493116e-7)
_HALF_LN_2PI = 0.5 * math.log(2 * math.pi)
_TINY = 1e-300


def _gammaln(x):
    if x < 0.5:
        return math.log(math.pi / abs(math.sin(math.pi * x))) - _gammaln(1 - x)
    x -= 1
    a = 0.99999999999980993
    for i in range(8):
        a += _LANCZOS[i] / (x + i + 1)
    t = x + 7.5
    return _HALF_LN_2PI + (x + 0.5) * math.log(t) - t + math.log(a)


def _gammafn(x):
    if x > 0:
        return math.exp(_gammaln(x))
    return math.pi / (math.sin(math.pi * x) * math.exp(_gammaln(1 - x)))


def _iter_cap(base, a):
    # Steps a series or continued fraction may take: the fixed base, and
    # more for a large shape parameter, whose terms shrink only after about
    # sqrt(a) steps (a Poisson mean of a million needs thousands). Every one
    # stops at the same relative change, so small arguments are unchanged.
    return base + int(20 * math.sqrt(abs(a)))


# Past this shape the log-gamma of the front factors is taken apart by
# Stirling's series, so that the two huge logarithms that nearly cancel
# (ln Γ(a) and a·ln x for a Poisson mean of a million) are never formed.
_STIRLING_FROM = 1000.0


def _stirlerr(z):
    # ln Γ(z) - ((z - ½)·ln z - z + ½·ln 2π), for z >= _STIRLING_FROM.
    z2 = z * z
    return (1.0 / 12 - (1.0 / 360 - 1.0 / (1260 * z2)) / z2) / z


def _log1pmx(t):
    # ln(1 + t) - t.
    return math.log1p(t) - t


def _gamma_front(a, x):
    # e^(-x + a·ln x - ln Γ(a)).
    if a < _STIRLING_FROM:
        return math.exp(-x + a * math.log(x) - _gammaln(a))
    return math.exp(a * _log1pmx((x - a) / a) + 0.5 * math.log(a) - _HALF_LN_2PI - _stirlerr(a))


def _gamma_series(a, x):
    # P(a, x) by its series, for x < a + 1.
    term = 1.0 / a
    total = term
    for n in range(1, _iter_cap(501, a)):
        term *= x / (a + n)
        total += term
        if abs(term) < abs(total) * 1e-15:
            break
    return total * _gamma_front(a, x)


def _gamma_cf(a, x):
    # Q(a, x) by the modified Lentz continued fraction, for x >= a + 1.
    b = x + 1 - a
    c = 1e300
    d = 1.0 / b
    h = d
    for i in range(1, _iter_cap(500, a)):
        an = -i * (i - a)
        b += 2
        d = an * d + b
        if abs(d) < _TINY:
            d = _TINY
        c = b + an / c
        if abs(c) < _TINY:
            c = _TINY
        d = 1.0 / d
        step = d * c
        h *= step
        if abs(step - 1) < 1e-15:
            break
    return _gamma_front(a, x) * h


def _gammap(a, x):
    if x <= 0:
        return 0.0
    if x < a + 1:
        return _gamma_series(a, x)
    return 1.0 - _gamma_cf(a, x)


def _gammaq(a, x):
    # The upper tail 1 - P(a, x), taken from the continued fraction itself
    # where that converges, so a tail far below 1e-16 keeps its digits.
    if x <= 0:
        return 1.0
    if x < a + 1:
        return 1.0 - _gamma_series(a, x)
    return _gamma_cf(a, x)


def _betacf(a, b, x):
    qab = a + b
    qap = a + 1
    qam = a - 1
    c = 1.0
    d = 1.0 - qab * x / qap
    if abs(d) < _TINY:
        d = _TINY
    d = 1.0 / d
    h = d
    for m in range(1, _iter_cap(300, max(a, b))):
        m2 = 2 * m
        aa = m * (b - m) * x / ((qam + m2) * (a + m2))
        d = 1.0 + aa * d
        if abs(d) < _TINY:
            d = _TINY
        c = 1.0 + aa / c
        if abs(c) < _TINY:
            c = _TINY
        d = 1.0 / d
        h *= d * c
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2))
        d = 1.0 + aa * d
        if abs(d) < _TINY:
            d = _TINY
        c = 1.0 + aa / c
        if abs(c) < _TINY:
            c = _TINY
        d = 1.0 / d
        step = d * c
        h *= step
        if abs(step - 1) < 1e-15:
            break
    return h


def _beta_front(a, b, x):
    # e^(ln Γ(a+b) - ln Γ(a) - ln Γ(b) + a·ln x + b·ln(1-x)).
    if a < _STIRLING_FROM or b < _STIRLING_FROM:
        return math.exp(_gammaln(a + b) - _gammaln(a) - _gammaln(b)
                        + a * math.log(x) + b * math.log(1 - x))
    n = a + b
    d = x - a / n
    return math.exp(a * _log1pmx(d * n / a) + b * _log1pmx(-d * n / b)
                    + 0.5 * math.log(a * b / n) - _HALF_LN_2PI
                    + _stirlerr(n) - _stirlerr(a) - _stirlerr(b))


def _betainc(a, b, x):
    if x <= 0:
        return 0.0
    if x >= 1:
        return 1.0
    bt = _beta_front(a, b, x)
    if x < (a + 1) / (a + b + 2):
        return bt * _betacf(a, b, x) / a
    return 1.0 - bt * _betacf(b, a, 1 - x) / b


def _inv_cdf(cdf, p, lo, hi):
    for _k in range(200):
        mid = (lo + hi) / 2
        if cdf(mid) < p:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


_SQRT2 = math.sqrt(2.0)
_SQRT2PI = math.sqrt(2 * math.pi)


def _normcdf(x, m, s):
    return 0.5 * (1 + math.erf((x - m) / (s * _SQRT2)))


def _normpdf(x, m, s):
    return math.exp(-(x - m) ** 2 / (2 * s * s)) / (s * _SQRT2PI)


def _norminv(p, m, s):
    return _inv_cdf(lambda x: _normcdf(x, m, s), p, m - 10 * s, m + 10 * s)


def _tcdf(x, v):
    ib = 0.5 * _betainc(v / 2, 0.5, v / (v + x * x))
    return 1 - ib if x >= 0 else ib


def _tpdf(x, v):
    return (math.exp(_gammaln((v + 1) / 2) - _gammaln(v / 2)) / math.sqrt(v * math.pi)
            * (1 + x * x / v) ** (-(v + 1) / 2))


def _tinv(p, v):
    return _inv_cdf(lambda x: _tcdf(x, v), p, -1e4, 1e4)


def _fcdf(x, d1, d2):
    if x <= 0:
        return 0.0
    return _betainc(d1 / 2, d2 / 2, d1 * x / (d1 * x + d2))


def _binom_pmf(k, n, p):
    if p <= 0:
        return 1.0 if k == 0 else 0.0
    if p >= 1:
        return 1.0 if k == n else 0.0
    if k + 1 >= _STIRLING_FROM and n - k + 1 >= _STIRLING_FROM:
        # The beta front of (k+1, n-k+1) at p is this mass times (n+1)p(1-p).
        return _beta_front(k + 1, n - k + 1, p) / ((n + 1) * p * (1 - p))
    return math.exp(_gammaln(n + 1) - _gammaln(k + 1) - _gammaln(n - k + 1)
                    + k * math.log(p) + (n - k) * math.log(1 - p))


def _binom_cdf(k, n, p):
    k = int(k)
    if k >= n:
        return 1.0
    if k < 0:
        return 0.0
    return _betainc(n - k, k + 1, 1 - p)


def _lncomb(n, k):
    return _gammaln(n + 1) - _gammaln(k + 1) - _gammaln(n - k + 1)


def _hypg_pmf(k, n, kk, nn):
    k, n, kk, nn = int(k), int(n), int(kk), int(nn)
    if k < 0 or k > n or k > kk or n - k > nn - kk:
        return 0.0
    return math.exp(_lncomb(kk, k) + _lncomb(nn - kk, n - k) - _lncomb(nn, n))


def _fl(*vals):
    return [float(v) for v in vals]


# ---- special functions and the normal distribution ----------------------------------

def GAMMALN(x):
    return _gammaln(float(x))


def GAMMA(x):
    x = float(x)
    if x <= 0 and x == int(x):
        return "#NUM!"
    return _gammafn(x)


def NORMDIST(x, mean, sd, c):
    c = _flagv(c)
    x, mean, sd = _fl(x, mean, sd)
    return _normcdf(x, mean, sd) if c else _normpdf(x, mean, sd)


def NORMSDIST(z, c=True):
    c = _flagv(c)
    z = float(z)
    return _normcdf(z, 0.0, 1.0) if c else _normpdf(z, 0.0, 1.0)


def NORMINV(p, mean, sd):
    p, mean, sd = _fl(p, mean, sd)
    if sd <= 0:
        return "#NUM!"
    return _norminv(p, mean, sd)


def NORMSINV(p):
    return _norminv(float(p), 0.0, 1.0)


def PHI(x):
    x = float(x)
    return math.exp(-x * x / 2) / _SQRT2PI


def GAUSS(z):
    return 0.5 * math.erf(float(z) / _SQRT2)


def CONFIDENCE(alpha, sd, n):
    alpha, sd, n = _fl(alpha, sd, n)
    if not 0 < alpha < 1 or sd <= 0 or n < 1:
        return "#NUM!"
    return _norminv(1 - alpha / 2, 0.0, 1.0) * sd / math.sqrt(n)


def CONFIDENCET(alpha, sd, n):
    alpha, sd, n = _fl(alpha, sd, n)
    if not 0 < alpha < 1 or sd <= 0 or n < 1:
        return "#NUM!"
    return _tinv(1 - alpha / 2, n - 1) * sd / math.sqrt(n)


# ---- Student t, chi-square and F ----------------------------------------------------

def TDIST(x, v, tails):
    x, v = _fl(x, v)
    if isinstance(tails, bool):
        return _tcdf(x, v) if tails else _tpdf(x, v)
    if float(tails) == 2:
        return 2 * (1 - _tcdf(abs(x), v))
    return 1 - _tcdf(x, v)


def TDISTL(x, v, c):
    c = _flagv(c)
    x, v = _fl(x, v)
    if v < 1:
        return "#NUM!"
    return _tcdf(x, v) if c else _tpdf(x, v)


def TDISTRT(x, v):
    x, v = _fl(x, v)
    return 1 - _tcdf(x, v)


def TDIST2T(x, v):
    x, v = _fl(x, v)
    return 2 * (1 - _tcdf(abs(x), v))


def TINV(p, v):
    p, v = _fl(p, v)
    return _tinv(1 - p / 2, v)


def TINVL(p, v):
    p, v = _fl(p, v)
    return _tinv(p, v)


def CHISQDIST(x, k, c=True):
    c = _flagv(c)
    x, k = _fl(x, k)
    if x < 0 or k < 1:
        return "#NUM!"
    if c:
        return _gammap(k / 2, x / 2)
    return math.exp(-x / 2 + (k / 2 - 1) * math.log(x) - (k / 2) * math.log(2) - _gammaln(k / 2))


def CHISQDISTRT(x, k):
    x, k = _fl(x, k)
    return _gammaq(k / 2, x / 2)


def CHISQINV(p, k):
    p, k = _fl(p, k)
    return _inv_cdf(lambda x: _gammap(k / 2, x / 2), p, 0.0, 1e6)


def CHISQINVRT(p, k):
    p, k = _fl(p, k)
    return _inv_cdf(lambda x: _gammap(k / 2, x / 2), 1 - p, 0.0, 1e6)


def CHITEST(actual, expected):
    a = _mmat(actual)
    e = _mmat(expected)
    rows = len(a)
    cols = len(a[0]) if rows else 0
    if not rows or len(e) != rows or any(len(r) != cols for r in a + e):
        return "#N/A"
    if rows > 1 and cols > 1:
        df = max(rows - 1, 1) * max(cols - 1, 1)
    else:
        df = rows * cols - 1
    stat = 0.0
    for ra, re_ in zip(a, e):
        for x, y in zip(ra, re_):
            stat += (x - y) ** 2 / y
    return _gammaq(df / 2, stat / 2)


def FDIST(x, d1, d2, c=None):
    if c is not None:
        c = _flagv(c)
    x, d1, d2 = _fl(x, d1, d2)
    if x < 0 or d1 < 1 or d2 < 1:
        return "#NUM!"
    if c is None:
        return 1 - _fcdf(x, d1, d2)
    if c:
        return _fcdf(x, d1, d2)
    if x <= 0:
        return 0.0
    a, b = d1 / 2, d2 / 2
    return math.exp(a * math.log(a * x) + b * math.log(b) - (a + b) * math.log(a * x + b)
                    + _gammaln(a + b) - _gammaln(a) - _gammaln(b)) / x


def FDISTRT(x, d1, d2):
    x, d1, d2 = _fl(x, d1, d2)
    if x < 0 or d1 < 1 or d2 < 1:
        return "#NUM!"
    return 1 - _fcdf(x, d1, d2)


def FINV(p, d1, d2):
    p, d1, d2 = _fl(p, d1, d2)
    return _inv_cdf(lambda x: _fcdf(x, d1, d2), 1 - p, 0.0, 1e6)


def FINVL(p, d1, d2):
    p, d1, d2 = _fl(p, d1, d2)
    return _inv_cdf(lambda x: _fcdf(x, d1, d2), p, 0.0, 1e6)


def FTEST(array1, array2):
    a, b = _num(array1), _num(array2)
    f = _var_of(a) / _var_of(b)
    cdf = _fcdf(f, len(a) - 1, len(b) - 1)
    return 2 * min(cdf, 1 - cdf)


def ZTEST(array, x, sigma=None):
    xs = _num(array)
    n = len(xs)
    if not n:
        return "#N/A"
    s = math.sqrt(_var_of(xs)) if sigma is None else float(sigma)
    mean = sum(xs) / n
    return 1 - _normcdf((mean - float(x)) / (s / math.sqrt(n)), 0.0, 1.0)


def TTEST(array1, array2, tails, kind):
    a, b = _num(array1), _num(array2)
    tails = int(float(tails))
    kind = int(float(kind))
    n1, n2 = len(a), len(b)
    if kind == 1:
        if n1 != n2:
            return "#N/A"
        d = [x - y for x, y in zip(a, b)]
        t = (sum(d) / n1) / (math.sqrt(_var_of(d)) / math.sqrt(n1))
        df = n1 - 1
    else:
        v1, v2 = _var_of(a), _var_of(b)
        m1, m2 = sum(a) / n1, sum(b) / n2
        if kind == 2:
            s2 = ((n1 - 1) * v1 + (n2 - 1) * v2) / (n1 + n2 - 2)
            t = (m1 - m2) / math.sqrt(s2 * (1 / n1 + 1 / n2))
            df = n1 + n2 - 2
        else:
            q1, q2 = v1 / n1, v2 / n2
            t = (m1 - m2) / math.sqrt(q1 + q2)
            df = (q1 + q2) ** 2 / (q1 * q1 / (n1 - 1) + q2 * q2 / (n2 - 1))
    return (1 - _tcdf(abs(t), df)) * tails


# ---- other continuous distributions -----------------------------------------------------

def BETADIST(x, alpha, beta, c=True, lo=0, hi=1):
    c = _flagv(c)
    x, alpha, beta, lo, hi = _fl(x, alpha, beta, lo, hi)
    if alpha <= 0 or beta <= 0 or lo >= hi or not lo <= x <= hi:
        return "#NUM!"
    y = (x - lo) / (hi - lo)
    if c:
        return _betainc(alpha, beta, y)
    return math.exp(_gammaln(alpha + beta) - _gammaln(alpha) - _gammaln(beta)
                    + (alpha - 1) * math.log(y) + (beta - 1) * math.log(1 - y)) / (hi - lo)


def BETAINV(p, alpha, beta, lo=0, hi=1):
    p, alpha, beta, lo, hi = _fl(p, alpha, beta, lo, hi)
    return lo + (hi - lo) * _inv_cdf(lambda y: _betainc(alpha, beta, y), p, 0.0, 1.0)


def GAMMADIST(x, alpha, beta, c=True):
    c = _flagv(c)
    x, alpha, beta = _fl(x, alpha, beta)
    if x < 0 or alpha <= 0 or beta <= 0:
        return "#NUM!"
    if c:
        return _gammap(alpha, x / beta)
    return math.exp((alpha - 1) * math.log(x) - x / beta - _gammaln(alpha) - alpha * math.log(beta))


def GAMMAINV(p, alpha, beta):
    p, alpha, beta = _fl(p, alpha, beta)
    return beta * _inv_cdf(lambda x: _gammap(alpha, x), p, 0.0, 1e8)


def WEIBULL(x, alpha, beta, c=True):
    c = _flagv(c)
    x, alpha, beta = _fl(x, alpha, beta)
    if x < 0 or alpha <= 0 or beta <= 0:
        return "#NUM!"
    e = math.exp(-(x / beta) ** alpha)
    if c:
        return 1 - e
    return (alpha / beta) * (x / beta) ** (alpha - 1) * e


def EXPONDIST(x, lam, c=True):
    c = _flagv(c)
    x, lam = _fl(x, lam)
    if x < 0 or lam <= 0:
        return "#NUM!"
    if c:
        return 1 - math.exp(-lam * x)
    return lam * math.exp(-lam * x)


def LOGNORMDIST(x, mu, sigma, c=True):
    c = _flagv(c)
    x, mu, sigma = _fl(x, mu, sigma)
    if x <= 0 or sigma <= 0:
        return "#NUM!"
    if c:
        return _normcdf(math.log(x), mu, sigma)
    return math.exp(-(math.log(x) - mu) ** 2 / (2 * sigma * sigma)) / (x * sigma * _SQRT2PI)


def LOGNORMINV(p, mu, sigma):
    p, mu, sigma = _fl(p, mu, sigma)
    return math.exp(_norminv(p, mu, sigma))


# ---- discrete distributions ---------------------------------------------------------------

def POISSON(x, mean, c=True):
    c = _flagv(c)
    x, mean = _fl(x, mean)
    if x < 0 or mean < 0:
        return "#NUM!"
    k = math.floor(x)
    if c:
        return _gammaq(k + 1, mean)
    if k + 1 >= _STIRLING_FROM and mean > 0:
        # The gamma front of k+1 at the mean is this mass times the mean.
        return _gamma_front(k + 1, mean) / mean
    return math.exp(-mean + k * math.log(mean) - _gammaln(k + 1))


def BINOMDIST(k, n, p, c=True):
    c = _flagv(c)
    k, n, p = _fl(k, n, p)
    if not 0 <= p <= 1 or n < 0 or not 0 <= math.floor(k) <= n:
        return "#NUM!"
    if c:
        return _binom_cdf(math.floor(k), int(n), p)
    return _binom_pmf(math.floor(k), n, p)


def BINOMINV(n, p, alpha):
    n = int(float(n))
    p, alpha = _fl(p, alpha)
    # The cumulative mass rises with k, so the smallest k that reaches alpha
    # is found by halving 0..n.
    if n < 0 or _binom_cdf(n, n, p) < alpha:
        return "#ERR"
    lo, hi = 0, n
    while lo < hi:
        mid = (lo + hi) // 2
        if _binom_cdf(mid, n, p) >= alpha:
            hi = mid
        else:
            lo = mid + 1
    return lo


def BINOMRANGE(n, p, k, k2=None):
    n, p = _fl(n, p)
    k = int(float(k))
    one = k2 is None
    k2 = k if one else int(float(k2))
    # A range of counts outside 0..n, or running backwards, has no
    # probability: #NUM!, never a negative difference of two sums.
    if n < 0 or not 0 <= p <= 1 or not 0 <= k <= k2 <= n:
        return "#NUM!"
    if one:
        return _binom_pmf(k, n, p)
    return _binom_cdf(k2, n, p) - _binom_cdf(k - 1, n, p)


def NEGBINOMDIST(f, s, p, c=False):
    c = _flagv(c)
    f = int(float(f))
    s, p = _fl(s, p)
    if f < 0 or s < 1 or not 0 <= p <= 1:
        return "#NUM!"
    if c:
        return _betainc(s, f + 1, p)
    return math.exp(_gammaln(f + s) - _gammaln(f + 1) - _gammaln(s)
                    + s * math.log(p) + f * math.log(1 - p))


def HYPGEOMDIST(k, n, kk, nn, c=False):
    c = _flagv(c)
    k, n, kk, nn = _fl(k, n, kk, nn)
    if k < 0 or n < 0 or kk < 0 or n > nn or kk > nn or nn <= 0:
        return "#NUM!"
    if c:
        return sum(_hypg_pmf(i, n, kk, nn) for i in range(int(k) + 1))
    return _hypg_pmf(k, n, kk, nn)


def PROB(x_range, prob_range, lower, upper=None):
    lower = float(lower)
    upper = lower if upper is None else float(upper)
    return sum(p for x, p in _pairs(x_range, prob_range) if lower <= x <= upper)


_FN_IMPL.update({
    "GAMMALN": GAMMALN, "GAMMA": GAMMA, "NORMDIST": NORMDIST, "NORMSDIST": NORMSDIST,
    "NORMINV": NORMINV, "NORMSINV": NORMSINV, "PHI": PHI, "GAUSS": GAUSS,
    "CONFIDENCE": CONFIDENCE, "CONFIDENCET": CONFIDENCET, "TDIST": TDIST, "TDISTRT": TDISTRT,
    "TDISTL": TDISTL, "TDIST2T": TDIST2T, "TINV": TINV, "TINVL": TINVL, "TINV2T": TINV,
    "CHISQDIST": CHISQDIST, "CHISQDISTRT": CHISQDISTRT, "CHISQINV": CHISQINV,
    "CHISQINVRT": CHISQINVRT, "CHIDIST": CHISQDISTRT, "CHIINV": CHISQINVRT, "CHITEST": CHITEST,
    "FDIST": FDIST, "FDISTRT": FDISTRT, "FINV": FINV, "FINVL": FINVL, "FINVRT": FINV,
    "FTEST": FTEST, "TTEST": TTEST, "ZTEST": ZTEST, "BETADIST": BETADIST, "BETAINV": BETAINV,
    "GAMMADIST": GAMMADIST, "GAMMAINV": GAMMAINV, "POISSONDIST": POISSON, "POISSON": POISSON,
    "BINOMDIST": BINOMDIST, "BINOMINV": BINOMINV, "CRITBINOM": BINOMINV,
    "BINOMRANGE": BINOMRANGE, "NEGBINOMDIST": NEGBINOMDIST, "HYPGEOMDIST": HYPGEOMDIST,
    "WEIBULLDIST": WEIBULL, "WEIBULL": WEIBULL, "EXPONDIST": EXPONDIST,
    "LOGNORMDIST": LOGNORMDIST, "LOGNORMINV": LOGNORMINV, "LOGINV": LOGNORMINV, "PROB": PROB,
})

_fn_help_add("Statistical", """
GAMMALN(x) | The natural logarithm of the gamma function.
GAMMA(x) | The gamma function.
NORMDIST(x, mean, standard_dev, cumulative) | The normal distribution. | Compatibility
NORMSDIST(z, [cumulative]) | The standard normal distribution. | Compatibility
NORMINV(probability, mean, standard_dev) | The inverse of the normal distribution. | Compatibility
NORMSINV(probability) | The inverse of the standard normal distribution. | Compatibility
PHI(x) | The density of the standard normal distribution.
GAUSS(z) | The probability that a standard normal value lies between the mean and z.
CONFIDENCE(alpha, standard_dev, size) | The half-width of a confidence interval by the normal distribution. | Compatibility
CONFIDENCET(alpha, standard_dev, size) | The half-width of a confidence interval by Student's t distribution.
TDIST(x, deg_freedom, tails) | Student's t distribution, one or two tails. | Compatibility
TDISTRT(x, deg_freedom) | The right tail of Student's t distribution.
TDIST2T(x, deg_freedom) | Both tails of Student's t distribution.
TINV(probability, deg_freedom) | The two-tailed inverse of Student's t distribution. | Compatibility
TINVL(probability, deg_freedom) | The left-tailed inverse of Student's t distribution.
TINV2T(probability, deg_freedom) | The two-tailed inverse of Student's t distribution.
CHISQDIST(x, deg_freedom, [cumulative]) | The chi-square distribution.
CHISQDISTRT(x, deg_freedom) | The right tail of the chi-square distribution.
CHISQINV(probability, deg_freedom) | The inverse of the chi-square distribution.
CHISQINVRT(probability, deg_freedom) | The inverse of the right tail of the chi-square distribution.
CHIDIST(x, deg_freedom) | The right tail of the chi-square distribution. | Compatibility
CHIINV(probability, deg_freedom) | The inverse of the right tail of the chi-square distribution. | Compatibility
CHITEST(actual_range, expected_range) | The chi-square test of independence. | Compatibility
FDIST(x, deg_freedom1, deg_freedom2, [cumulative]) | The F distribution: the right tail, or with cumulative given the left tail or density. | Compatibility
FDISTRT(x, deg_freedom1, deg_freedom2) | The right tail of the F distribution.
FINV(probability, deg_freedom1, deg_freedom2) | The inverse of the right tail of the F distribution. | Compatibility
FINVL(probability, deg_freedom1, deg_freedom2) | The inverse of the F distribution.
FINVRT(probability, deg_freedom1, deg_freedom2) | The inverse of the right tail of the F distribution.
FTEST(array1, array2) | The two-tailed F test of two variances. | Compatibility
TTEST(array1, array2, tails, type) | Student's t test. | Compatibility
ZTEST(array, x, [sigma]) | The one-tailed z test. | Compatibility
BETADIST(x, alpha, beta, [cumulative], [A], [B]) | The beta distribution. | Compatibility
BETAINV(probability, alpha, beta, [A], [B]) | The inverse of the beta distribution. | Compatibility
GAMMADIST(x, alpha, beta, [cumulative]) | The gamma distribution. | Compatibility
GAMMAINV(probability, alpha, beta) | The inverse of the gamma distribution. | Compatibility
POISSONDIST(x, mean, [cumulative]) | The Poisson distribution.
POISSON(x, mean, [cumulative]) | The Poisson distribution. | Compatibility
BINOMDIST(number_s, trials, probability_s, [cumulative]) | The binomial distribution. | Compatibility
BINOMINV(trials, probability_s, alpha) | The smallest count whose binomial distribution reaches alpha.
CRITBINOM(trials, probability_s, alpha) | The smallest count whose binomial distribution reaches alpha. | Compatibility
BINOMRANGE(trials, probability_s, number_s, [number_s2]) | The probability of a count, or of a range of counts, of successes.
NEGBINOMDIST(number_f, number_s, probability_s, [cumulative]) | The negative binomial distribution. | Compatibility
HYPGEOMDIST(sample_s, number_sample, population_s, number_pop, [cumulative]) | The hypergeometric distribution. | Compatibility
WEIBULLDIST(x, alpha, beta, [cumulative]) | The Weibull distribution.
WEIBULL(x, alpha, beta, [cumulative]) | The Weibull distribution. | Compatibility
EXPONDIST(x, lambda, [cumulative]) | The exponential distribution. | Compatibility
LOGNORMDIST(x, mean, standard_dev, [cumulative]) | The lognormal distribution. | Compatibility
LOGNORMINV(probability, mean, standard_dev) | The inverse of the lognormal distribution.
LOGINV(probability, mean, standard_dev) | The inverse of the lognormal distribution. | Compatibility
PROB(x_range, prob_range, lower_limit, [upper_limit]) | The probability that values lie between two limits.
""")
