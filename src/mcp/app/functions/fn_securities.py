# Securities and day counts: the day-count bases, the coupon schedule
# anchored on maturity, price, yield and duration of periodic-interest
# securities (also with an odd first or last period), discounted and
# at-maturity securities, Treasury bills, accrued interest, VDB and the
# French depreciation functions.  Every function runs inside _g4_safe, so a
# bad argument becomes the spreadsheet error rather than a failure.


class _G4Err(Exception):
    pass


def _g4_fail(code):
    raise _G4Err(code)


def _g4_safe(fn):
    def run(*args):
        try:
            return fn(*args)
        except _G4Err as e:
            return str(e)
        except (ZeroDivisionError, OverflowError):
            return "#NUM!"
        except ValueError as e:
            # Argument-count and type failures are left to the engine.
            m = str(e)
            return m[m.index(" is #") + 4:] if " is #" in m else "#VALUE!"
    run.__name__ = fn.__name__
    return run


def _g4_one(v):
    while isinstance(v, list):
        if len(v) != 1:
            _g4_fail("#VALUE!")
        v = v[0]
    if isinstance(v, str) and v in _XL_ERRORS:
        _g4_fail(_ERR_FULL(v))
    return v


def _g4_empty(v):
    return v is None or v is _BLANK or (isinstance(v, str) and v == "")


def _g4_f(v, default=0):
    # A required argument's default is 0: an empty cell reads as 0.
    v = _g4_one(v)
    if _g4_empty(v):
        return float(default)
    if isinstance(v, bool):
        return 1.0 if v else 0.0
    if isinstance(v, str):
        try:
            return float(v.strip())
        except ValueError:
            _g4_fail("#VALUE!")
    return float(v)


def _g4_i(v, default=0):
    return int(_g4_f(v, default))


def _g4_b(v, default):
    v = _g4_one(v)
    if _g4_empty(v):
        return default
    return bool(v)


def _g4_date(v):
    v = _g4_one(v)
    if isinstance(v, str) and v != "":
        try:
            n = float(v)
        except ValueError:
            n = _datevalue_text(v)
            if n is None:
                _g4_fail("#VALUE!")
    else:
        if isinstance(v, str):
            _g4_fail("#VALUE!")
        n = float(v)
    n = int(n)
    if n < 0:
        _g4_fail("#NUM!")
    return n


def _g4_sec(settlement, maturity, basis, frequency=2):
    if not settlement < maturity or basis not in (0, 1, 2, 3, 4) or frequency not in (1, 2, 4):
        _g4_fail("#NUM!")


def _g4_round(x):
    return float(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


# ---- day counts -------------------------------------------------------------------------------

def _g4_addm(y, m, d, k):
    # The serial k whole months after (y, m), day d clamped to the month.
    t = m - 1 + k
    ty = y + t // 12
    tm = t % 12 + 1
    return _serial(ty, tm, min(d, _month_len(ty, tm)))


def _g4_diff360(s1, s2, us):
    y1, m1, d1 = _ymd(s1)
    y2, m2, d2 = _ymd(s2)
    if d1 == 31:
        d1 = 30
    if us and m1 == 2 and d1 == _month_len(y1, 2):
        d1 = 30
    if d2 == 31:
        if us and d1 != 30:
            d2 = 1
            m2 += 1
            if m2 > 12:
                m2 = 1
                y2 += 1
        else:
            d2 = 30
    return (y2 - y1) * 360 + (m2 - m1) * 30 + (d2 - d1)


def _g4_yearfrac(basis, a, b):
    if a > b:
        a, b = b, a
    if a == b:
        return 0.0
    if basis == 0:
        return _g4_diff360(a, b, True) / 360
    if basis == 4:
        return _g4_diff360(a, b, False) / 360
    days = b - a
    if basis == 2:
        return days / 360
    if basis == 3:
        return days / 365
    y1, m1, d1 = _ymd(a)
    y2, m2, d2 = _ymd(b)
    if y1 == y2 or (y2 == y1 + 1 and (m1, d1) >= (m2, d2)):
        leap = False
        if y1 == y2 and _isleap(y1):
            leap = True
        else:
            for y in (y1, y2):
                if _isleap(y):
                    feb29 = _serial(y, 2, 29)
                    if a <= feb29 <= b:
                        leap = True
        if (m1, d1) == (2, 29) or (m2, d2) == (2, 29):
            leap = True
        return days / (366 if leap else 365)
    span = _serial(y2 + 1, 1, 1) - _serial(y1, 1, 1)
    return days / (span / (y2 - y1 + 1))


def _g4_cdiff(basis, s1, s2):
    if basis in (0, 4):
        y1, m1, d1 = _ymd(s1)
        y2, m2, d2 = _ymd(s2)
        if basis == 0:
            if m1 == 2 and d1 >= _month_len(y1, 2):
                d1 = 30
            if m2 == 2 and d2 >= _month_len(y2, 2):
                d2 = 30
        return (y2 - y1) * 360 + (m2 - m1) * 30 + (min(d2, 30) - min(d1, 30))
    return s2 - s1


def _g4_period(basis, frequency, a, b):
    if basis == 1:
        return b - a
    if basis == 3:
        return 365 / frequency
    return 360 / frequency


# ---- coupon schedule --------------------------------------------------------------------

def _g4_qk(anchor, step, target):
    ay, am, ad = _ymd(anchor)
    ty, tm, _td = _ymd(target)
    k = ((ty - ay) * 12 + (tm - am)) // step
    while _g4_addm(ay, am, ad, k * step) > target:
        k -= 1
    while _g4_addm(ay, am, ad, (k + 1) * step) <= target:
        k += 1
    return k


def _g4_sched(anchor, step, k):
    ay, am, ad = _ymd(anchor)
    return _g4_addm(ay, am, ad, k * step)


def _g4_coupons(settlement, maturity, frequency):
    # (previous coupon date, next coupon date) around settlement.
    step = 12 // frequency
    k = _g4_qk(maturity, step, settlement)
    return _g4_sched(maturity, step, k), _g4_sched(maturity, step, k + 1)


def _g4_coupon_args(settlement, maturity, frequency, basis):
    s, m = _g4_date(settlement), _g4_date(maturity)
    f, b = _g4_i(frequency), _g4_i(basis, 0)
    _g4_sec(s, m, b, f)
    return s, m, f, b


def _coupdays(s, m, f, b):
    pcd, ncd = _g4_coupons(s, m, f)
    return _g4_period(b, f, pcd, ncd)


def _coupdaybs(s, m, f, b):
    pcd, _ncd = _g4_coupons(s, m, f)
    return _g4_cdiff(b, pcd, s)


def _coupdaysnc(s, m, f, b):
    if b in (0, 4):
        return _coupdays(s, m, f, b) - _coupdaybs(s, m, f, b)
    return _g4_coupons(s, m, f)[1] - s


def _coupnum(s, m, f):
    pcd, _ncd = _g4_coupons(s, m, f)
    py, pm, _pd = _ymd(pcd)
    my, mm, _md = _ymd(m)
    return ((my - py) * 12 + (mm - pm)) * f // 12


@_g4_safe
def COUPPCD(settlement, maturity, frequency, basis=0):
    s, m, f, _b = _g4_coupon_args(settlement, maturity, frequency, basis)
    return _g4_coupons(s, m, f)[0]


@_g4_safe
def COUPNCD(settlement, maturity, frequency, basis=0):
    s, m, f, _b = _g4_coupon_args(settlement, maturity, frequency, basis)
    return _g4_coupons(s, m, f)[1]


@_g4_safe
def COUPDAYS(settlement, maturity, frequency, basis=0):
    return _coupdays(*_g4_coupon_args(settlement, maturity, frequency, basis))


@_g4_safe
def COUPDAYBS(settlement, maturity, frequency, basis=0):
    return _coupdaybs(*_g4_coupon_args(settlement, maturity, frequency, basis))


@_g4_safe
def COUPDAYSNC(settlement, maturity, frequency, basis=0):
    return _coupdaysnc(*_g4_coupon_args(settlement, maturity, frequency, basis))


@_g4_safe
def COUPNUM(settlement, maturity, frequency, basis=0):
    s, m, f, _b = _g4_coupon_args(settlement, maturity, frequency, basis)
    return _coupnum(s, m, f)


# ---- price, yield and duration ---------------------------------------------------------------

def _price(s, m, f, b, rate, yld, redemption):
    e = _coupdays(s, m, f, b)
    dsc = _coupdaysnc(s, m, f, b) / e
    n = _coupnum(s, m, f)
    a = _coupdaybs(s, m, f, b)
    t = 1 + yld / f
    c = 100 * rate / f
    p = redemption / t ** (n - 1 + dsc)
    for k in range(n):
        p += c / t ** (k + dsc)
    return p - c * a / e


@_g4_safe
def PRICE(settlement, maturity, rate, yld, redemption, frequency, basis=0):
    s, m, f, b = _g4_coupon_args(settlement, maturity, frequency, basis)
    rate, yld, red = _g4_f(rate), _g4_f(yld), _g4_f(redemption)
    if rate < 0 or yld < 0 or red <= 0:
        return "#NUM!"
    return _price(s, m, f, b, rate, yld, red)


@_g4_safe
def YIELD(settlement, maturity, rate, pr, redemption, frequency, basis=0):
    s, m, f, b = _g4_coupon_args(settlement, maturity, frequency, basis)
    rate, pr, red = _g4_f(rate), _g4_f(pr), _g4_f(redemption)
    if rate < 0 or pr <= 0 or red <= 0:
        return "#NUM!"
    root = _bisect(lambda y: _price(s, m, f, b, rate, y, red) - pr, -0.99, 10.0, 100)
    return "#NUM!" if root is None else root


def _duration(settlement, maturity, coupon, yld, frequency, basis):
    s, m, f, b = _g4_coupon_args(settlement, maturity, frequency, basis)
    coupon, yld = _g4_f(coupon), _g4_f(yld)
    if coupon < 0 or yld < 0:
        _g4_fail("#NUM!")
    dn = _coupdaysnc(s, m, f, b) / _coupdays(s, m, f, b) - 1
    n = _coupnum(s, m, f)
    c = 100 * coupon / f
    y = 1 + yld / f
    top = 0.0
    bottom = 0.0
    for t in range(1, n + 1):
        w = (c + (100 if t == n else 0)) / y ** (t + dn)
        top += (t + dn) * w
        bottom += w
    return top / bottom / f, y


@_g4_safe
def DURATION(settlement, maturity, coupon, yld, frequency, basis=0):
    return _duration(settlement, maturity, coupon, yld, frequency, basis)[0]


@_g4_safe
def MDURATION(settlement, maturity, coupon, yld, frequency, basis=0):
    d, y = _duration(settlement, maturity, coupon, yld, frequency, basis)
    return d / y


# ---- odd first and last periods ------------------------------------------------------------

def _g4_quasi(basis, freq, anchor, a, b):
    # The length of a..b in quasi-coupon periods of the schedule anchored
    # on anchor: each period's overlap over that period's length, summed.
    step = 12 // freq
    k = _g4_qk(anchor, step, a)
    total = 0.0
    lo = _g4_sched(anchor, step, k)
    while lo < b:
        hi = _g4_sched(anchor, step, k + 1)
        x, y = max(a, lo), min(b, hi)
        if y > x:
            total += _g4_cdiff(basis, x, y) / _g4_period(basis, freq, lo, hi)
        k += 1
        lo = hi
    return total


def _oddf_price(s, m, iss, fc, f, b, rate, yld, red):
    step = 12 // f
    k = _g4_qk(fc, step, s)
    qa, qb = _g4_sched(fc, step, k), _g4_sched(fc, step, k + 1)
    dsc = _g4_cdiff(b, s, qb) / _g4_period(b, f, qa, qb)
    dc = _g4_quasi(b, f, fc, iss, fc)
    ac = _g4_quasi(b, f, fc, iss, s)
    fy, fm, _fd = _ymd(fc)
    my, mm, _md = _ymd(m)
    n = ((my - fy) * 12 + (mm - fm)) * f // 12 + 1
    y = 1 + yld / f
    c = 100 * rate / f
    bb = dsc - (k + 1)
    p = red / y ** (n - 1 + bb) + c * dc / y ** bb - c * ac
    for j in range(1, n):
        p += c / y ** (j + bb)
    return p


def _oddf_args(settlement, maturity, issue, first_coupon, rate, redemption, frequency, basis):
    s, m = _g4_date(settlement), _g4_date(maturity)
    iss, fc = _g4_date(issue), _g4_date(first_coupon)
    f, b = _g4_i(frequency), _g4_i(basis, 0)
    _g4_sec(s, m, b, f)
    rate, red = _g4_f(rate), _g4_f(redemption)
    if rate < 0 or red <= 0 or not (m >= fc > s > iss):
        _g4_fail("#NUM!")
    return s, m, iss, fc, f, b, rate, red


@_g4_safe
def ODDFPRICE(settlement, maturity, issue, first_coupon, rate, yld, redemption, frequency,
              basis=0):
    s, m, iss, fc, f, b, rate, red = _oddf_args(settlement, maturity, issue, first_coupon, rate,
                                                redemption, frequency, basis)
    yld = _g4_f(yld)
    if yld < 0:
        return "#NUM!"
    return _oddf_price(s, m, iss, fc, f, b, rate, yld, red)


@_g4_safe
def ODDFYIELD(settlement, maturity, issue, first_coupon, rate, pr, redemption, frequency,
              basis=0):
    s, m, iss, fc, f, b, rate, red = _oddf_args(settlement, maturity, issue, first_coupon, rate,
                                                redemption, frequency, basis)
    pr = _g4_f(pr)
    if pr <= 0:
        return "#NUM!"
    root = _bisect(lambda y: _oddf_price(s, m, iss, fc, f, b, rate, y, red) - pr, -0.99, 10.0, 100)
    return "#NUM!" if root is None else root


def _oddl_parts(settlement, maturity, last_interest, rate, redemption, frequency, basis):
    s, m, li = _g4_date(settlement), _g4_date(maturity), _g4_date(last_interest)
    f, b = _g4_i(frequency), _g4_i(basis, 0)
    _g4_sec(s, m, b, f)
    rate, red = _g4_f(rate), _g4_f(redemption)
    if rate < 0 or red <= 0 or li >= s:
        _g4_fail("#NUM!")
    dci = _g4_yearfrac(b, li, m) * f
    dsci = _g4_yearfrac(b, s, m) * f
    ai = _g4_yearfrac(b, li, s) * f
    return dci, dsci, ai, 100 * rate / f, red, f


@_g4_safe
def ODDLPRICE(settlement, maturity, last_interest, rate, yld, redemption, frequency, basis=0):
    dci, dsci, ai, c, red, f = _oddl_parts(settlement, maturity, last_interest, rate, redemption,
                                           frequency, basis)
    yld = _g4_f(yld)
    if yld < 0:
        return "#NUM!"
    return (red + dci * c) / (dsci * yld / f + 1) - ai * c


@_g4_safe
def ODDLYIELD(settlement, maturity, last_interest, rate, pr, redemption, frequency, basis=0):
    dci, dsci, ai, c, red, f = _oddl_parts(settlement, maturity, last_interest, rate, redemption,
                                           frequency, basis)
    pr = _g4_f(pr)
    if pr <= 0:
        return "#NUM!"
    return ((red + dci * c) / (pr + ai * c) - 1) * f / dsci


# ---- discounted and at-maturity securities, bills ----------------------------------------------

def _disc_args(settlement, maturity, a, b, basis):
    s, m = _g4_date(settlement), _g4_date(maturity)
    bs = _g4_i(basis, 0)
    _g4_sec(s, m, bs)
    a, b = _g4_f(a), _g4_f(b)
    if a <= 0 or b <= 0:
        _g4_fail("#NUM!")
    return a, b, _g4_yearfrac(bs, s, m)


@_g4_safe
def DISC(settlement, maturity, pr, redemption, basis=0):
    pr, red, yf = _disc_args(settlement, maturity, pr, redemption, basis)
    return (red - pr) / red / yf


@_g4_safe
def INTRATE(settlement, maturity, investment, redemption, basis=0):
    inv, red, yf = _disc_args(settlement, maturity, investment, redemption, basis)
    return (red - inv) / inv / yf


@_g4_safe
def RECEIVED(settlement, maturity, investment, discount, basis=0):
    inv, disc, yf = _disc_args(settlement, maturity, investment, discount, basis)
    return inv / (1 - disc * yf)


@_g4_safe
def PRICEDISC(settlement, maturity, discount, redemption, basis=0):
    disc, red, yf = _disc_args(settlement, maturity, discount, redemption, basis)
    return red - disc * red * yf


@_g4_safe
def YIELDDISC(settlement, maturity, pr, redemption, basis=0):
    pr, red, yf = _disc_args(settlement, maturity, pr, redemption, basis)
    return (red - pr) / pr / yf


def _mat_args(settlement, maturity, issue, rate, basis):
    s, m, iss = _g4_date(settlement), _g4_date(maturity), _g4_date(issue)
    b = _g4_i(basis, 0)
    _g4_sec(s, m, b)
    rate = _g4_f(rate)
    if rate < 0 or iss >= s:
        _g4_fail("#NUM!")
    return rate, _g4_yearfrac(b, iss, m), _g4_yearfrac(b, iss, s), _g4_yearfrac(b, s, m)


@_g4_safe
def PRICEMAT(settlement, maturity, issue, rate, yld, basis=0):
    rate, im, is_, sm = _mat_args(settlement, maturity, issue, rate, basis)
    yld = _g4_f(yld)
    if yld < 0:
        return "#NUM!"
    return (100 + im * rate * 100) / (1 + sm * yld) - is_ * rate * 100


@_g4_safe
def YIELDMAT(settlement, maturity, issue, rate, pr, basis=0):
    rate, im, is_, sm = _mat_args(settlement, maturity, issue, rate, basis)
    pr = _g4_f(pr)
    if pr <= 0:
        return "#NUM!"
    return ((1 + im * rate) / (pr / 100 + is_ * rate) - 1) / sm


def _bill_args(settlement, maturity, x):
    s, m = _g4_date(settlement), _g4_date(maturity)
    _g4_sec(s, m, 0)
    x = _g4_f(x)
    y, mo, d = _ymd(s)
    if x <= 0 or m > _g4_addm(y, mo, d, 12):
        _g4_fail("#NUM!")
    return x, m - s


@_g4_safe
def TBILLEQ(settlement, maturity, discount):
    disc, dsm = _bill_args(settlement, maturity, discount)
    return 365 * disc / (360 - disc * dsm)


@_g4_safe
def TBILLPRICE(settlement, maturity, discount):
    disc, dsm = _bill_args(settlement, maturity, discount)
    return 100 * (1 - disc * dsm / 360)


@_g4_safe
def TBILLYIELD(settlement, maturity, pr):
    pr, dsm = _bill_args(settlement, maturity, pr)
    return (100 - pr) / pr * 360 / dsm


# ---- accrued interest ----------------------------------------------------------------------

@_g4_safe
def ACCRINT(issue, first_interest, settlement, rate, par=1000, frequency=1, basis=0,
            calc_method=True):
    iss, fi, s = _g4_date(issue), _g4_date(first_interest), _g4_date(settlement)
    rate, par = _g4_f(rate), _g4_f(par, 1000)
    f, b = _g4_i(frequency, 1), _g4_i(basis, 0)
    calc = _g4_b(calc_method, True)
    if rate <= 0 or par <= 0 or f not in (1, 2, 4) or b not in (0, 1, 2, 3, 4) \
            or not iss < s or not fi > iss:
        return "#NUM!"
    start = iss if calc or s <= fi else fi
    return par * rate / f * _g4_quasi(b, f, fi, start, s)


@_g4_safe
def ACCRINTM(issue, settlement, rate, par=1000, basis=0):
    iss, s = _g4_date(issue), _g4_date(settlement)
    rate, par = _g4_f(rate), _g4_f(par, 1000)
    b = _g4_i(basis, 0)
    if rate <= 0 or par <= 0 or b not in (0, 1, 2, 3, 4) or not iss < s:
        return "#NUM!"
    return par * rate * _g4_yearfrac(b, iss, s)


# ---- variable declining balance and French depreciation ---------------------------------------

def _vdb_sum(cost, salvage, life, sl_life, factor, p):
    # Depreciation from 0 to p, switching to straight line for good once
    # that gives more than the declining-balance step.
    rest = cost - salvage
    total = 0.0
    switched = False
    last = math.ceil(p)
    for i in range(1, last + 1):
        sl = rest / (sl_life - (i - 1))
        if switched:
            d = sl
        else:
            d = _g4_ddb(cost, salvage, life, i, factor)
            if sl > d:
                d = sl
                switched = True
        if i == last:
            d *= p + 1 - last
        total += d
        rest -= d
    return total


@_g4_safe
def VDB(cost, salvage, life, start_period, end_period, factor=2, no_switch=False):
    cost, salvage, life = _g4_f(cost), _g4_f(salvage), _g4_f(life)
    start, end = _g4_f(start_period), _g4_f(end_period)
    factor = _g4_f(factor, 2)
    nosw = _g4_b(no_switch, False)
    if cost < 0 or salvage > cost or life <= 0 or start < 0 or end < start or end > life \
            or factor <= 0:
        return "#NUM!"
    if nosw:
        total = 0.0
        first = math.floor(start) + 1
        last = math.ceil(end)
        for i in range(first, last + 1):
            d = _g4_ddb(cost, salvage, life, i, factor)
            if i == first:
                d *= min(end, first) - start
            elif i == last:
                d *= end + 1 - last
            total += d
        return total
    sl_life = life
    if start != math.floor(start) and factor > 1 and start >= life / 2:
        moved = start - life / 2
        start = life / 2
        end -= moved
        sl_life = life + 1
    before = _vdb_sum(cost, salvage, life, sl_life, factor, start)
    return _vdb_sum(cost - before, salvage, life, life - start, factor, end - start)


def _amor_args(cost, date_purchased, first_period, salvage, period, rate, basis):
    cost, salvage, rate = _g4_f(cost), _g4_f(salvage), _g4_f(rate)
    dp, fp = _g4_date(date_purchased), _g4_date(first_period)
    per, b = _g4_f(period), _g4_i(basis, 0)
    if per < 0 or salvage < 0 or dp > fp or cost <= salvage or rate <= 0 \
            or b not in (0, 1, 2, 3, 4):
        _g4_fail("#NUM!")
    return cost, salvage, int(per), rate, _g4_yearfrac(b, dp, fp)


@_g4_safe
def AMORLINC(cost, date_purchased, first_period, salvage, period, rate, basis=0):
    cost, salvage, per, rate, yf = _amor_args(cost, date_purchased, first_period, salvage,
                                              period, rate, basis)
    one = cost * rate
    first = yf * rate * cost
    n = int((cost - salvage - first) / one)
    if per == 0:
        return first
    if per <= n:
        return one
    if per == n + 1:
        return cost - salvage - one * n - first
    return 0.0


@_g4_safe
def AMORDEGRC(cost, date_purchased, first_period, salvage, period, rate, basis=0):
    cost, salvage, per, rate, yf = _amor_args(cost, date_purchased, first_period, salvage,
                                              period, rate, basis)
    life = 1 / rate
    if life < 3:
        coef = 1.0
    elif life < 5:
        coef = 1.5
    elif life <= 6:
        coef = 2.0
    else:
        coef = 2.5
    r = rate * coef
    amount = _g4_round(yf * r * cost)
    cost -= amount
    rest = cost - salvage
    for i in range(per):
        amount = _g4_round(r * cost)
        rest -= amount
        if rest < 0:
            return _g4_round(cost * 0.5) if i == per - 1 else 0.0
        cost -= amount
    return amount


_FN_IMPL.update({
    "ACCRINT": ACCRINT, "ACCRINTM": ACCRINTM, "COUPDAYBS": COUPDAYBS, "COUPDAYS": COUPDAYS,
    "COUPDAYSNC": COUPDAYSNC, "COUPNCD": COUPNCD, "COUPNUM": COUPNUM, "COUPPCD": COUPPCD,
    "PRICE": PRICE, "YIELD": YIELD, "DURATION": DURATION, "MDURATION": MDURATION,
    "ODDFPRICE": ODDFPRICE, "ODDFYIELD": ODDFYIELD, "ODDLPRICE": ODDLPRICE,
    "ODDLYIELD": ODDLYIELD, "DISC": DISC, "INTRATE": INTRATE, "RECEIVED": RECEIVED,
    "PRICEDISC": PRICEDISC, "YIELDDISC": YIELDDISC, "PRICEMAT": PRICEMAT, "YIELDMAT": YIELDMAT,
    "TBILLEQ": TBILLEQ, "TBILLPRICE": TBILLPRICE, "TBILLYIELD": TBILLYIELD, "VDB": VDB,
    "AMORLINC": AMORLINC, "AMORDEGRC": AMORDEGRC,
})

_fn_help_add("Financial", """
ACCRINT(issue, first_interest, settlement, rate, [par], [frequency], [basis], [calc_method]) | The accrued interest of a security paying periodic interest.
ACCRINTM(issue, settlement, rate, [par], [basis]) | The accrued interest of a security paying interest at maturity.
COUPDAYBS(settlement, maturity, frequency, [basis]) | The days from the start of the coupon period to settlement.
COUPDAYS(settlement, maturity, frequency, [basis]) | The days of the coupon period that holds settlement.
COUPDAYSNC(settlement, maturity, frequency, [basis]) | The days from settlement to the next coupon date.
COUPNCD(settlement, maturity, frequency, [basis]) | The next coupon date after settlement.
COUPNUM(settlement, maturity, frequency, [basis]) | The number of coupons between settlement and maturity.
COUPPCD(settlement, maturity, frequency, [basis]) | The coupon date on or before settlement.
PRICE(settlement, maturity, rate, yld, redemption, frequency, [basis]) | The price per 100 face value of a security paying periodic interest.
YIELD(settlement, maturity, rate, pr, redemption, frequency, [basis]) | The yield of a security paying periodic interest.
DURATION(settlement, maturity, coupon, yld, frequency, [basis]) | The Macaulay duration of a security.
MDURATION(settlement, maturity, coupon, yld, frequency, [basis]) | The modified duration of a security.
ODDFPRICE(settlement, maturity, issue, first_coupon, rate, yld, redemption, frequency, [basis]) | The price of a security with an odd first period.
ODDFYIELD(settlement, maturity, issue, first_coupon, rate, pr, redemption, frequency, [basis]) | The yield of a security with an odd first period.
ODDLPRICE(settlement, maturity, last_interest, rate, yld, redemption, frequency, [basis]) | The price of a security with an odd last period.
ODDLYIELD(settlement, maturity, last_interest, rate, pr, redemption, frequency, [basis]) | The yield of a security with an odd last period.
DISC(settlement, maturity, pr, redemption, [basis]) | The discount rate of a security.
INTRATE(settlement, maturity, investment, redemption, [basis]) | The interest rate of a fully invested security.
RECEIVED(settlement, maturity, investment, discount, [basis]) | The amount received at maturity of a fully invested security.
PRICEDISC(settlement, maturity, discount, redemption, [basis]) | The price per 100 face value of a discounted security.
YIELDDISC(settlement, maturity, pr, redemption, [basis]) | The annual yield of a discounted security.
PRICEMAT(settlement, maturity, issue, rate, yld, [basis]) | The price per 100 face value of a security paying interest at maturity.
YIELDMAT(settlement, maturity, issue, rate, pr, [basis]) | The annual yield of a security paying interest at maturity.
TBILLEQ(settlement, maturity, discount) | The bond-equivalent yield of a Treasury bill.
TBILLPRICE(settlement, maturity, discount) | The price per 100 face value of a Treasury bill.
TBILLYIELD(settlement, maturity, pr) | The yield of a Treasury bill.
VDB(cost, salvage, life, start_period, end_period, [factor], [no_switch]) | Declining-balance depreciation between two periods.
AMORLINC(cost, date_purchased, first_period, salvage, period, rate, [basis]) | French linear depreciation for one period.
AMORDEGRC(cost, date_purchased, first_period, salvage, period, rate, [basis]) | French degressive depreciation for one period.
""")
