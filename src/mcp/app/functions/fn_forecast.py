# FORECAST.ETS and its sisters: additive exponential triple smoothing
# (level, trend, season) on an evenly spaced timeline.  The series is put on
# a grid, a season length is detected or given, the three constants are
# fitted by least squares of the one-step errors (a coarse grid, then a
# pattern search), and the fitted state is projected.  Fits are cached by
# series, so a column of forecasts over one series fits it once.  Argument
# reading and the error wrapper are the securities family's.

_ETS_CACHE = {}
_ETS_CACHE_MAX = 64
_ETS_MAX_SPAN = 1000000
_ETS_MAX_SEASON = 8760


def _rhaz(x):
    # Rounded half away from zero.
    r = math.floor(abs(x) + 0.5)
    return int(r if x >= 0 else -r)


def _ets_series(values, timeline, completion, aggregation):
    # (grid values, first time, step) of the series, or a failure.
    vals = _flat_any(values)
    times = _flat_any(timeline)
    if len(vals) != len(times):
        _g4_fail("#N/A")
    agg = _g4_i(aggregation, 1)
    comp = _g4_i(completion, 1)
    if not 1 <= agg <= 7 or comp not in (0, 1) or len(vals) < 2:
        _g4_fail("#NUM!")
    pts = []
    for t, v in zip(times, vals):
        tf, vf = _g4_f(t, 0), _g4_f(v, 0)
        if not (math.isfinite(tf) and math.isfinite(vf)):
            _g4_fail("#NUM!")
        pts.append((tf, vf))
    pts.sort(key=lambda p: p[0])
    groups = []
    for t, v in pts:
        if groups and groups[-1][0] == t:
            groups[-1][1].append(v)
        else:
            groups.append((t, [v]))
    if len(groups) < 2:
        _g4_fail("#NUM!")
    merged = [(t, _ets_aggregate(vs, agg)) for t, vs in groups]
    gaps = [merged[i + 1][0] - merged[i][0] for i in range(len(merged) - 1)]
    step = min(gaps)
    tol = step * 1e-6
    for gap in gaps:
        k = gap / step
        if abs(gap - round(k) * step) > tol:
            _g4_fail("#NUM!")
    t0 = merged[0][0]
    span = (merged[-1][0] - t0) / step
    if span > _ETS_MAX_SPAN:
        _g4_fail("#NUM!")
    n = _rhaz(span) + 1
    grid = [None] * n
    for t, v in merged:
        grid[_rhaz((t - t0) / step)] = v
    known = [i for i in range(n) if grid[i] is not None]
    if comp == 1:
        k = 0
        for i in range(n):
            if grid[i] is not None:
                continue
            while known[k + 1] < i:
                k += 1
            grid[i] = (grid[known[k]] + grid[known[k + 1]]) / 2
    else:
        grid = [0.0 if v is None else v for v in grid]
    return grid, t0, step


def _ets_aggregate(vs, agg):
    if agg == 1:
        return sum(vs) / len(vs)
    if agg in (2, 3):
        return float(len(vs))
    if agg == 4:
        return max(vs)
    if agg == 5:
        s = sorted(vs)
        m = len(s)
        return s[m // 2] if m % 2 else (s[m // 2 - 1] + s[m // 2]) / 2
    if agg == 6:
        return min(vs)
    return sum(vs)


def _ets_line(y):
    # Least-squares line y = a + b*i (b = 0 when undetermined).
    n = len(y)
    mx = (n - 1) / 2
    my = sum(y) / n
    sxx = sum((i - mx) ** 2 for i in range(n))
    b = sum((i - mx) * (v - my) for i, v in enumerate(y)) / sxx if sxx else 0.0
    return my - b * mx, b


def _ets_detect(y):
    n = len(y)
    if n < 4:
        return 0
    a, b = _ets_line(y)
    r = [v - (a + b * i) for i, v in enumerate(y)]
    rm = sum(r) / n
    d = [v - rm for v in r]
    den = sum(v * v for v in d)
    if den <= 1e-16 * (1 + sum(v * v for v in y)):
        return 0
    acs = []
    for p in range(2, n // 2 + 1):
        acs.append((p, sum(d[i] * d[i - p] for i in range(p, n)) / den))
    if not acs:
        return 0
    top = max(c for _p, c in acs)
    if top < 0.3:
        return 0
    for p, c in acs:
        if c >= 0.3 and c >= 0.9 * top:
            return p if p <= _ETS_MAX_SEASON else 0
    return 0


def _ets_season(y, seasonality):
    s = _g4_i(seasonality, 1)
    if s == 1:
        m = _ets_detect(y)
    elif s == 0:
        m = 0
    elif 2 <= s <= _ETS_MAX_SEASON:
        m = s
    else:
        _g4_fail("#NUM!")
    if m and len(y) < 2 * m:
        _g4_fail("#NUM!")
    return m


def _ets_start(y, m):
    if not m:
        a, b = _ets_line(y)
        return a - b, b, []
    n = len(y)
    k = n // m
    means = [sum(y[j * m:(j + 1) * m]) / m for j in range(k)]
    b0 = (means[-1] - means[0]) / ((k - 1) * m) if k >= 2 else 0.0
    a0 = means[0] - b0 * (m - 1) / 2
    s = []
    for j in range(m):
        s.append(sum(y[q * m + j] - (a0 + b0 * (q * m + j)) for q in range(k)) / k)
    sm = sum(s) / m
    return a0 - b0, b0, [v - sm for v in s]


def _ets_pass(y, m, start, alpha, beta, gamma):
    l, b, s0 = start
    s = list(s0)
    errs = []
    sse = 0.0
    for i, v in enumerate(y):
        p = i % m if m else 0
        sp = s[p] if m else 0.0
        e = v - (l + b + sp)
        errs.append(e)
        sse += e * e
        l2 = alpha * (v - sp) + (1 - alpha) * (l + b)
        b = beta * (l2 - l) + (1 - beta) * b
        if m:
            s[p] = gamma * (v - l2) + (1 - gamma) * sp
        l = l2
    return l, b, s, errs, sse


def _ets_sse(y, m, start, c):
    try:
        sse = _ets_pass(y, m, start, c[0], c[1], c[2])[4]
    except OverflowError:
        return 1e300
    return sse if sse == sse and sse != float("inf") else 1e300


def _ets_fit(y, m):
    key = repr((y, m))
    got = _ETS_CACHE.get(key)
    if got is not None:
        return got
    start = _ets_start(y, m)
    best = (0.1, 0.1, 0.1)
    best_sse = _ets_sse(y, m, start, best)
    coarse = [k / 10 for k in range(1, 10)]
    for a in coarse:
        for b in coarse:
            for g in (coarse if m else (0.1,)):
                sse = _ets_sse(y, m, start, (a, b, g))
                if sse < best_sse:
                    best, best_sse = (a, b, g), sse
    step = 0.05
    dims = 3 if m else 2
    sweeps = 0
    while sweeps < 400 and step >= 1e-5:
        sweeps += 1
        better = False
        for d in range(dims):
            for sign in (1, -1):
                c = list(best)
                c[d] = min(0.999, max(0.001, c[d] + sign * step))
                c = tuple(c)
                sse = _ets_sse(y, m, start, c)
                if sse < best_sse:
                    best, best_sse = c, sse
                    better = True
        if not better:
            step /= 2
    l, b, s, errs, sse = _ets_pass(y, m, start, best[0], best[1], best[2])
    fit = {"m": m, "alpha": best[0], "beta": best[1], "gamma": best[2], "l": l, "b": b,
           "s": s, "errs": errs, "sse": sse}
    if len(_ETS_CACHE) >= _ETS_CACHE_MAX:
        _ETS_CACHE.clear()
    _ETS_CACHE[key] = fit
    return fit


def _ets_model(values, timeline, seasonality, completion, aggregation):
    y, t0, step = _ets_series(values, timeline, completion, aggregation)
    return _ets_fit(y, _ets_season(y, seasonality)), y, t0, step


def _ets_steps(target, y, t0, step):
    t = _g4_f(target)
    last = t0 + (len(y) - 1) * step
    if t < last - step * 1e-6:
        _g4_fail("#NUM!")
    return _rhaz((t - t0) / step) - (len(y) - 1)


def _forecast_ets(target_date, values, timeline, seasonality=1, data_completion=1,
                  aggregation=1):
    fit, y, t0, step = _ets_model(values, timeline, seasonality, data_completion, aggregation)
    h = _ets_steps(target_date, y, t0, step)
    r = fit["l"] + h * fit["b"]
    if fit["m"]:
        r += fit["s"][(len(y) - 1 + h) % fit["m"]]
    return r


def _forecast_ets_confint(target_date, values, timeline, confidence_level=0.95, seasonality=1,
                          data_completion=1, aggregation=1):
    level = _g4_f(confidence_level, 0.95)
    if not 0 < level < 1:
        _g4_fail("#NUM!")
    fit, y, t0, step = _ets_model(values, timeline, seasonality, data_completion, aggregation)
    h = _ets_steps(target_date, y, t0, step)
    a, b, g, m = fit["alpha"], fit["beta"], fit["gamma"], fit["m"]
    v = 1.0
    for j in range(1, h):
        c = a + a * b * j + (g * (1 - a) if m and j % m == 0 else 0.0)
        v += c * c
    return _norminv((1 + level) / 2, 0.0, 1.0) * math.sqrt(fit["sse"] / len(y) * v)


def _forecast_ets_seasonality(values, timeline, data_completion=1, aggregation=1):
    y, _t0, _step = _ets_series(values, timeline, data_completion, aggregation)
    return _ets_season(y, 1)


def _forecast_ets_stat(values, timeline, statistic_type, seasonality=1, data_completion=1,
                       aggregation=1):
    kind = _g4_i(statistic_type)
    if not 1 <= kind <= 8:
        _g4_fail("#NUM!")
    fit, y, _t0, step = _ets_model(values, timeline, seasonality, data_completion, aggregation)
    n = len(y)
    errs = fit["errs"]
    if kind == 1:
        return fit["alpha"]
    if kind == 2:
        return fit["beta"]
    if kind == 3:
        return fit["gamma"] if fit["m"] else 0.1
    mae = sum(abs(e) for e in errs) / n
    if kind == 4:
        naive = sum(abs(y[i] - y[i - 1]) for i in range(1, n)) / (n - 1)
        return mae / naive if naive else 0
    if kind == 5:
        tot = 0.0
        for v, e in zip(y, errs):
            den = abs(v) + abs(v - e)
            if den:
                tot += 2 * abs(e) / den
        return tot / n
    if kind == 6:
        return mae
    if kind == 7:
        return math.sqrt(fit["sse"] / n)
    return step


_FN_IMPL.update({
    "FORECASTETS": _g4_safe(_forecast_ets),
    "FORECASTETSCONFINT": _g4_safe(_forecast_ets_confint),
    "FORECASTETSSEASONALITY": _g4_safe(_forecast_ets_seasonality),
    "FORECASTETSSTAT": _g4_safe(_forecast_ets_stat),
})
