# Financial functions: time value of money, internal rates with the one
# bisection root finder every rate and yield search uses, simple
# depreciation with the declining-balance step, and fractional prices.
# Money paid out is negative, money received positive; type 0 means
# payments at the end of each period, type 1 at the start.


def _bisect(f, lo, hi, steps, tol=None):
    # The root of f in [lo, hi], or None when the ends do not bracket one.
    try:
        flo = f(lo)
        fhi = f(hi)
    except (ZeroDivisionError, OverflowError, ValueError):
        return None
    for v in (flo, fhi):
        if v != v or v in (float("inf"), float("-inf")):
            return None
    if flo != 0 and fhi != 0 and (flo < 0) == (fhi < 0):
        return None
    mid = (lo + hi) / 2
    for _k in range(steps):
        mid = (lo + hi) / 2
        fm = f(mid)
        if tol is not None and abs(fm) < tol:
            return mid
        # Once the midpoint is one of the ends the bracket stops moving and
        # every further step would repeat this one: stop with its answer.
        if (fm < 0) == (flo < 0):
            if mid == lo:
                return mid
            lo, flo = mid, fm
        else:
            if mid == hi:
                return mid
            hi = mid
    return mid


def _ff(*vals):
    return [float(v) for v in vals]


# ---- time value of money ------------------------------------------------------------

def PMT(r, n, pv, fv=0, t=0):
    r, n, pv, fv, t = _ff(r, n, pv, fv, t)
    if r == 0:
        return -(pv + fv) / n
    p = (1 + r) ** n
    return -r * (fv + pv * p) / ((1 + r * t) * (p - 1))


def FV(r, n, pmt, pv=0, t=0):
    r, n, pmt, pv, t = _ff(r, n, pmt, pv, t)
    if r == 0:
        return -(pv + pmt * n)
    p = (1 + r) ** n
    return -(pv * p + pmt * (1 + r * t) * (p - 1) / r)


def PV(r, n, pmt, fv=0, t=0):
    r, n, pmt, fv, t = _ff(r, n, pmt, fv, t)
    if r == 0:
        return -(fv + pmt * n)
    p = (1 + r) ** n
    return -(fv + pmt * (1 + r * t) * (p - 1) / r) / p


def NPER(r, pmt, pv, fv=0, t=0):
    r, pmt, pv, fv, t = _ff(r, pmt, pv, fv, t)
    if r == 0:
        return -(pv + fv) / pmt
    ratio = (pmt * (1 + r * t) - fv * r) / (pmt * (1 + r * t) + pv * r)
    if ratio <= 0:
        return "#NUM!"
    return math.log(ratio) / math.log(1 + r)


def NPV(r, *values):
    r = float(r)
    return sum(v / (1 + r) ** (i + 1) for i, v in enumerate(_num(*values)))


def RATE(n, pmt, pv, fv=0, t=0, guess=None):
    n, pmt, pv, fv = _ff(n, pmt, pv, fv)
    tt = 1.0 if t is True or (not isinstance(t, bool) and float(t) != 0) else 0.0

    def f(r):
        if r == 0:
            return pv + pmt * n + fv
        p = (1 + r) ** n
        return pv * p + pmt * (1 + r * tt) * (p - 1) / r + fv
    root = _bisect(f, -0.9999, 10.0, 300)
    return "#NUM!" if root is None else root


def _disc_sum(flows, r):
    # The sum of v / (1+r)^e over (v, e) pairs.  A discount factor too large
    # for a float makes its term vanish; one that underflows to 0 (a rate
    # near -1, or a long series) makes the sum infinite in the limit, so the
    # sum times the largest factor stands in: it has the same sign, and the
    # root search only needs the sign at the ends of its bracket.
    b = 1 + r
    if b <= 0:
        raise ValueError("math domain error")
    try:
        return sum([v / b ** e for v, e in flows])
    except ZeroDivisionError:
        emax = max(e for _v, e in flows)
        g = sum([v * b ** (emax - e) for v, e in flows])
        return max(-1e300, min(1e300, g))
    except OverflowError:
        return sum([_disc_term(v, b, e) for v, e in flows])


def _disc_term(v, b, e):
    try:
        return v / b ** e
    except OverflowError:
        return 0.0


def IRR(values, guess=None):
    cs = _num(values)
    if not cs:
        return "#NUM"
    flows = [(c, i) for i, c in enumerate(cs)]
    root = _bisect(lambda r: _disc_sum(flows, r), -0.99999, 100.0, 200, 1e-9)
    return "#NUM" if root is None else root


def _xexp(flows):
    d0 = flows[0][1]
    return [(v, (d - d0) / 365) for v, d in flows]


def _xflows(values, dates):
    return list(zip(_num(values), _num(dates)))


def XNPV(r, values, dates):
    flows = _xflows(values, dates)
    if not flows:
        return "#NUM!"
    return _disc_sum(_xexp(flows), float(r))


def XIRR(values, dates, guess=None):
    flows = _xflows(values, dates)
    if not flows:
        return "#NUM!"
    fe = _xexp(flows)
    root = _bisect(lambda r: _disc_sum(fe, r), -0.9999, 10.0, 300)
    return "#NUM!" if root is None else root


def MIRR(values, finance_rate, reinvest_rate):
    vs = _num(values)
    fr, rr = _ff(finance_rate, reinvest_rate)
    n = len(vs)
    neg = sum(v / (1 + fr) ** i for i, v in enumerate(vs) if v < 0)
    if n < 2 or neg == 0:
        return "#DIV/0!"
    pos = sum(v * (1 + rr) ** (n - 1 - i) for i, v in enumerate(vs) if v > 0)
    return (pos / -neg) ** (1.0 / (n - 1)) - 1


def _fin_flag(t):
    # The payment-timing flag, read by the conversion rule ("abc" is #VALUE!).
    return 1.0 if _flagv(t) else 0.0


def IPMT(r, per, n, pv, fv=0, t=0):
    r, n, pv, fv = _ff(r, n, pv, fv)
    per = int(float(per))
    tf = _fin_flag(t)
    if not 1 <= per <= n:
        return "#NUM!"
    if r == 0 or (tf and per == 1):
        return 0.0
    pm = PMT(r, n, pv, fv, tf)
    k = (1 + r) ** (per - 1)
    bal = pv * k + pm * (1 + r * tf) * (k - 1) / r
    interest = -bal * r
    return interest / (1 + r) if tf else interest


def PPMT(r, per, n, pv, fv=0, t=0):
    # IPMT answers an error value for a period outside the term: pass it on.
    interest = IPMT(r, per, n, pv, fv, t)
    if isinstance(interest, str):
        return interest
    return PMT(r, n, pv, fv, _fin_flag(t)) - interest


def _cum_bad(r, n, pv, start, end):
    r, n, pv = _ff(r, n, pv)
    start, end = int(float(start)), int(float(end))
    # start after end is an empty range, which sums to 0
    return r <= 0 or n <= 0 or pv <= 0 or start < 1 or end > n


def CUMIPMT(r, n, pv, start, end, t=0):
    if _cum_bad(r, n, pv, start, end):
        return "#NUM!"
    return sum(IPMT(r, i, n, pv, 0, t) for i in range(int(float(start)), int(float(end)) + 1))


def CUMPRINC(r, n, pv, start, end, t=0):
    if _cum_bad(r, n, pv, start, end):
        return "#NUM!"
    pm = PMT(r, n, pv, 0, _fin_flag(t))
    return sum(pm - IPMT(r, i, n, pv, 0, t) for i in range(int(float(start)), int(float(end)) + 1))


def ISPMT(r, per, n, pv):
    r, per, n, pv = _ff(r, per, n, pv)
    return -pv * r * (1 - per / n)


def EFFECT(nominal, npery):
    nominal, npery = _ff(nominal, npery)
    if nominal <= 0 or npery < 1:
        return "#NUM!"
    return (1 + nominal / npery) ** npery - 1


def NOMINAL(effective, npery):
    effective, npery = _ff(effective, npery)
    if effective <= 0 or npery < 1:
        return "#NUM!"
    return npery * ((1 + effective) ** (1 / npery) - 1)


def FVSCHEDULE(principal, rates):
    p = float(principal)
    for v in _flat_any(rates):
        if isinstance(v, bool):
            p *= 1 + (1 if v else 0)
        elif _isnum(v):
            p *= 1 + v
    return p


def PDURATION(r, pv, fv):
    r, pv, fv = _ff(r, pv, fv)
    return (math.log(fv) - math.log(pv)) / math.log(1 + r)


def RRI(n, pv, fv):
    n, pv, fv = _ff(n, pv, fv)
    return (fv / pv) ** (1 / n) - 1


# ---- depreciation -------------------------------------------------------------------------

def SLN(cost, salvage, life):
    cost, salvage, life = _ff(cost, salvage, life)
    return (cost - salvage) / life


def SYD(cost, salvage, life, per):
    cost, salvage, life = _ff(cost, salvage, life)
    per = int(float(per))
    if life <= 0 or per > life:
        return "#NUM!"
    return (cost - salvage) * (life - per + 1) * 2 / (life * (life + 1))


def _g4_ddb(cost, salvage, life, period, factor):
    rate = factor / life
    if rate >= 1:
        before = cost if period == 1 else 0.0
        after = 0.0
    else:
        before = cost * (1 - rate) ** (period - 1)
        after = cost * (1 - rate) ** period
    dep = before - salvage if after < salvage else before - after
    return max(dep, 0.0)


def DB(cost, salvage, life, period, month=12):
    cost, salvage, life = _ff(cost, salvage, life)
    # The months of the first year are whole months, as Excel reads them
    # (12.7 is 12); a number of them outside 1 to 12 is refused.
    month = float(int(float(month)))
    period = int(float(period))
    if cost < 0 or salvage < 0 or life <= 0 or not 1 <= period <= life + 1 or not 1 <= month <= 12:
        return "#NUM!"
    rate = round(1 - (salvage / cost) ** (1 / life), 3)
    dep = cost * rate * month / 12
    total = dep
    last = int(life) + 1
    for i in range(2, period + 1):
        if i == last:
            dep = (cost - total) * rate * (12 - month) / 12
        else:
            dep = (cost - total) * rate
        total += dep
    return dep


def DDB(cost, salvage, life, period, factor=2):
    cost, salvage, life, period, factor = _ff(cost, salvage, life, period, factor)
    if cost < 0 or salvage < 0 or life <= 0 or period <= 0 or period > life or factor <= 0:
        return "#NUM!"
    return _g4_ddb(cost, salvage, life, period, factor)


# ---- fractional prices ----------------------------------------------------------------------

def _dollar_parts(price, fraction):
    # (integer part, rest, fraction, 10^d) or an error value.
    price = float(price)
    fraction = int(float(fraction))
    if fraction < 0:
        return "#NUM!"
    if fraction == 0:
        return "#DIV/0!"
    d = math.ceil(math.log10(fraction)) if fraction > 1 else 1
    i = float(int(price))
    return i, price - i, fraction, 10.0 ** d


def DOLLARDE(price, fraction):
    got = _dollar_parts(price, fraction)
    if isinstance(got, str):
        return got
    i, f, frac, p = got
    return _gap_fix(i + f * p / frac)


def DOLLARFR(price, fraction):
    got = _dollar_parts(price, fraction)
    if isinstance(got, str):
        return got
    i, f, frac, p = got
    return _gap_fix(i + f * frac / p)


_FN_IMPL.update({
    "PMT": PMT, "FV": FV, "PV": PV, "NPV": NPV, "NPER": NPER, "RATE": RATE, "IRR": IRR,
    "XNPV": XNPV, "XIRR": XIRR, "MIRR": MIRR, "IPMT": IPMT, "PPMT": PPMT, "CUMIPMT": CUMIPMT,
    "CUMPRINC": CUMPRINC, "ISPMT": ISPMT, "SLN": SLN, "SYD": SYD, "DB": DB, "DDB": DDB,
    "EFFECT": EFFECT, "NOMINAL": NOMINAL, "FVSCHEDULE": FVSCHEDULE, "PDURATION": PDURATION,
    "RRI": RRI, "DOLLARDE": DOLLARDE, "DOLLARFR": DOLLARFR,
})

_fn_help_add("Financial", """
PMT(rate, nper, pv, [fv], [type]) | The payment per period of a loan or annuity.
FV(rate, nper, pmt, [pv], [type]) | The future value of an investment.
PV(rate, nper, pmt, [fv], [type]) | The present value of an investment.
NPV(rate, value1, [value2], …) | The net present value of periodic cash flows.
NPER(rate, pmt, pv, [fv], [type]) | The number of periods of an investment.
RATE(nper, pmt, pv, [fv], [type], [guess]) | The interest rate per period.
IRR(values, [guess]) | The internal rate of return of periodic cash flows.
XNPV(rate, values, dates) | The net present value of dated cash flows.
XIRR(values, dates, [guess]) | The internal rate of return of dated cash flows.
MIRR(values, finance_rate, reinvest_rate) | The modified internal rate of return.
IPMT(rate, per, nper, pv, [fv], [type]) | The interest part of one payment.
PPMT(rate, per, nper, pv, [fv], [type]) | The principal part of one payment.
CUMIPMT(rate, nper, pv, start_period, end_period, [type]) | The interest paid between two periods.
CUMPRINC(rate, nper, pv, start_period, end_period, [type]) | The principal paid between two periods.
ISPMT(rate, per, nper, pv) | The interest of one period of a loan with even principal payments.
SLN(cost, salvage, life) | Straight-line depreciation for one period.
SYD(cost, salvage, life, per) | Sum-of-years'-digits depreciation for one period.
DB(cost, salvage, life, period, [month]) | Fixed-declining-balance depreciation for one period.
DDB(cost, salvage, life, period, [factor]) | Double-declining-balance depreciation for one period.
EFFECT(nominal_rate, npery) | The effective annual interest rate.
NOMINAL(effect_rate, npery) | The nominal annual interest rate.
FVSCHEDULE(principal, schedule) | The future value of a principal under a series of rates.
PDURATION(rate, pv, fv) | The number of periods for an investment to reach a value.
RRI(nper, pv, fv) | The equivalent interest rate for the growth of an investment.
DOLLARDE(fractional_dollar, fraction) | A price written as a fraction, as a decimal number.
DOLLARFR(decimal_dollar, fraction) | A decimal price, written as a fraction.
""")
