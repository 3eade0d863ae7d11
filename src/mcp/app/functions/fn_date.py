# Date and time functions over the 1900 day serials: building and taking
# apart dates and times, month arithmetic, differences, week numbers,
# reading date and time text, and working days with weekend masks and
# holidays.  Weekdays are numbered Monday 0 to Sunday 6 inside.

_MON3 = ("jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec")
_DV_TIME_RX = re.compile(r"\s+\d{1,2}:\d.*$")
_DV_YMD_RX = re.compile(r"^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})$")
_DV_MDY_RX = re.compile(r"^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2,4})$")
_DV_DMY_RX = re.compile(r"^(\d{1,2})(?:\s+|-)([A-Za-z]{3,})\.?(?:\s+|-)(\d{2,4})$")
_DV_MDY_NAME_RX = re.compile(r"^([A-Za-z]{3,})\.?\s+(\d{1,2}),?\s+(\d{2,4})$")
_TV_RX = re.compile(r"(\d{1,2}):(\d{2})(?::(\d{2}(?:\.\d+)?))?\s*([aApP][mM])?")


def _value_err():
    # Fails so that the engine shows "#VALUE!".
    return ValueError("a value is #VALUE!")


def _isleap(y):
    return y % 4 == 0 and (y % 100 != 0 or y % 400 == 0)


def _month_len(y, m):
    if m == 2:
        return 29 if _isleap(y) else 28
    return 30 if m in (4, 6, 9, 11) else 31


def _month_of(name):
    k = name[:3].lower()
    return _MON3.index(k) + 1 if k in _MON3 else None


def _datevalue_text(text):
    # The serial of a date text, or None when it does not read as one.
    t = _DV_TIME_RX.sub("", text.strip())
    m = _DV_YMD_RX.match(t)
    if m:
        y, mo, d = int(m.group(1)), int(m.group(2)), int(m.group(3))
    else:
        m = _DV_MDY_RX.match(t)
        if m:
            mo, d, y = int(m.group(1)), int(m.group(2)), int(m.group(3))
        else:
            m = _DV_DMY_RX.match(t)
            if m:
                d, mo, y = int(m.group(1)), _month_of(m.group(2)), int(m.group(3))
            else:
                m = _DV_MDY_NAME_RX.match(t)
                if not m:
                    return None
                mo, d, y = _month_of(m.group(1)), int(m.group(2)), int(m.group(3))
    if mo is None:
        return None
    if y < 100:
        y += 2000 if y < 30 else 1900
    if mo < 1 or mo > 12 or d < 1 or d > _month_len(y, mo):
        return None
    return _serial(y, mo, d)


def DATEVALUE(text):
    if _isnum(text):
        return int(text)
    if not isinstance(text, str):
        return "#VALUE!"
    got = _datevalue_text(text)
    return "#VALUE!" if got is None else got


def _timevalue_text(text):
    m = _TV_RX.search(text)
    if not m:
        return None
    h, mi = int(m.group(1)), int(m.group(2))
    s = float(m.group(3)) if m.group(3) else 0.0
    ap = m.group(4)
    if ap:
        if h < 1 or h > 12:
            return None
        h = h % 12 + (12 if ap.lower() == "pm" else 0)
    if h > 23 or mi > 59 or s >= 60:
        return None
    return (h * 3600 + mi * 60 + s) / 86400


def TIMEVALUE(text):
    if _isnum(text):
        return text - math.floor(text)
    if not isinstance(text, str):
        return "#VALUE!"
    got = _timevalue_text(text)
    return "#VALUE!" if got is None else got


def _dnum(v):
    # A date argument: date text, then numeric text; other values as they are.
    if isinstance(v, str):
        got = _datevalue_text(v)
        if got is not None:
            return got
        try:
            return float(v)
        except ValueError:
            raise _value_err()
    return v


def _tnum(v):
    if isinstance(v, str):
        got = _timevalue_text(v)
        if got is not None:
            return got
        try:
            return float(v)
        except ValueError:
            raise _value_err()
    return float(v)


def _day(v):
    # The whole-day serial of a date argument.
    return int(math.floor(float(_dnum(v))))


def _weekday(serial):
    # Monday 0 of a whole serial. 1970-01-01 (25569) was a Thursday; serials
    # below 60 are one day short of the true count, and 60 (the 29 February
    # 1900 that never was) reads as 1 March.
    if serial > 60:
        return (serial + 5) % 7
    if serial < 60:
        return (serial + 6) % 7
    return 3


# ---- building and taking apart ----------------------------------------------------------

def DATE(year, month, day):
    y, m, d = int(float(year)), int(float(month)), int(float(day))
    if 0 <= y <= 1899:
        y += 1900
    return _serial(y, m, d)


def YEAR(date):
    return _ymd(date)[0]


def MONTH(date):
    return _ymd(date)[1]


def DAY(date):
    return _ymd(date)[2]


def EDATE(start, months):
    y, m, d = _ymd(start)
    k = int(float(months))
    ty = y + (m - 1 + k) // 12
    tm = (m - 1 + k) % 12 + 1
    return _serial(ty, tm, min(d, _month_len(ty, tm)))


def EOMONTH(start, months):
    y, m, _d = _ymd(start)
    return _serial(y, m + int(float(months)) + 1, 0)


def DAYS(end, start):
    return _day(end) - _day(start)


def DATEDIF(start, end, unit):
    s, e = _day(start), _day(end)
    if s > e:
        return "#NUM!"
    y1, m1, d1 = _ymd(s)
    y2, m2, d2 = _ymd(e)
    u = str(unit).upper()
    if u == "Y":
        return y2 - y1 - (1 if (m2, d2) < (m1, d1) else 0)
    if u == "M":
        return (y2 - y1) * 12 + m2 - m1 - (1 if d2 < d1 else 0)
    if u == "YM":
        return ((m2 - m1) - (1 if d2 < d1 else 0)) % 12
    if u == "MD":
        if d2 >= d1:
            return d2 - d1
        return e - _serial(y2, m2 - 1, d1)
    if u == "YD":
        a = _serial(y2, m1, d1)
        if a > e:
            a = _serial(y2 - 1, m1, d1)
        return e - a
    if u == "D":
        return e - s
    return "#NUM!"


def DAYS360(start, end, method=False):
    y1, m1, d1 = _ymd(_day(start))
    y2, m2, d2 = _ymd(_day(end))
    if method:
        d1 = min(d1, 30)
        d2 = min(d2, 30)
    else:
        if d1 == _month_len(y1, m1):
            d1 = 30
        if d2 == 31:
            if d1 < 30:
                d2 = 1
                m2 += 1
                if m2 > 12:
                    m2 = 1
                    y2 += 1
            else:
                d2 = 30
    return (y2 - y1) * 360 + (m2 - m1) * 30 + (d2 - d1)


def YEARFRAC(start, end, basis=0):
    if not _isnum(basis) and not isinstance(basis, bool):
        return "#NUM!"
    b = int(basis)
    if b < 0 or b > 4:
        return "#NUM!"
    return _g4_yearfrac(b, _day(start), _day(end))


def TODAY():
    t = time.localtime()
    return _serial(t.tm_year, t.tm_mon, t.tm_mday)


def NOW():
    t = time.localtime()
    return _serial(t.tm_year, t.tm_mon, t.tm_mday) + \
        (t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec) / 86400


def WEEKDAY(date, kind=1):
    wd = _weekday(_day(date))
    k = int(float(kind))
    if k == 1:
        return (wd + 1) % 7 + 1
    if k == 2:
        return wd + 1
    if k == 3:
        return wd
    if 11 <= k <= 17:
        return (wd - (k - 11)) % 7 + 1
    return "#NUM!"


def ISOWEEKNUM(date):
    y, m, d = _ymd(_day(date))
    days = _days_from_civil(y, m, d)
    thu = days - (days + 3) % 7 + 3
    ty = _civil_from_days(thu)[0]
    return (thu - _days_from_civil(ty, 1, 1)) // 7 + 1


def WEEKNUM(date, kind=1):
    k = int(float(kind))
    if k == 21:
        return ISOWEEKNUM(date)
    if k == 1:
        first = 6
    elif k == 2:
        first = 0
    elif 11 <= k <= 17:
        first = k - 11
    else:
        return "#NUM!"
    y, m, d = _ymd(_day(date))
    jan1 = _days_from_civil(y, 1, 1)
    offset = ((jan1 + 3) % 7 - first) % 7
    return (_days_from_civil(y, m, d) - jan1 + offset) // 7 + 1


def TIME(hour, minute, second):
    t = int(float(hour)) * 3600 + int(float(minute)) * 60 + int(float(second))
    if t < 0:
        return "#NUM!"
    return (t % 86400) / 86400


def _secs(v):
    return round(_tnum(v) * 86400)


def HOUR(v):
    return (_secs(v) // 3600) % 24


def MINUTE(v):
    return (_secs(v) // 60) % 60


def SECOND(v):
    return _secs(v) % 60


# ---- working days ---------------------------------------------------------------------------

def _weekend_mask(w):
    # The weekend weekdays (Monday 0) of a weekend argument, or None.
    if isinstance(w, str):
        if len(w) == 7 and all(c in "01" for c in w) and w != "1111111":
            return frozenset(i for i, c in enumerate(w) if c == "1")
        return None
    if not _isnum(w) or w != int(w):
        return None
    n = int(w)
    if 1 <= n <= 7:
        return frozenset(((n + 4) % 7, (n + 5) % 7))
    if 11 <= n <= 17:
        return frozenset(((n - 12) % 7,))
    return None


def _holiday_set(h):
    # The holiday serials of a holidays argument, or an error value.
    out = set()
    if h is None:
        return out
    for v in _flat_any(h):
        t = type(v)
        if t is int or t is float:
            out.add(int(v))
            continue
        if t is bool:
            continue
        if isinstance(v, str):
            if v == "":
                continue
            if v in _XL_ERRORS:
                return _ERR_FULL(v)
            got = _datevalue_text(v)
            if got is None:
                return "#VALUE!"
            out.add(got)
        elif _isnum(v):
            out.add(int(v))
    return out


class _Holidays:
    # The holidays of one argument: `days`, the serials, and per weekend
    # mask the sorted serials that fall on working weekdays, which is all
    # that counting working days between two dates needs of them.
    def __init__(self, days):
        self.days = days
        self.per_mask = {}

    def working(self, mask):
        got = self.per_mask.get(mask)
        if got is None:
            got = self.per_mask[mask] = sorted(d for d in self.days if _weekday(d) not in mask)
        return got


_NO_HOLIDAYS = _Holidays(frozenset())


def _holidays(h):
    # The _Holidays of a holidays argument, or an error value. A range value
    # keeps them: one that its readers share (a column of NETWORKDAYS over
    # one holiday list) works them out once.
    if type(h) is not _Arr:
        if h is None:
            return _NO_HOLIDAYS
        got = _holiday_set(h)
        return got if isinstance(got, str) else _Holidays(got)
    got = getattr(h, "holidays", None)
    if got is None:
        got = _holiday_set(h)
        if not isinstance(got, str):
            got = _Holidays(got)
        h.holidays = got
    return got


def _workdays_between(a, b, mask, hol):
    # Working days from a to b inclusive, a <= b: whole weeks by count,
    # the rest one by one, less the holidays on working weekdays between.
    n = b - a + 1
    per_week = 7 - len(mask)
    weeks, rest = divmod(n, 7)
    count = weeks * per_week
    wd = _weekday(a + weeks * 7) if rest else 0
    for i in range(rest):
        if (wd + i) % 7 not in mask:
            count += 1
    days = hol.working(mask)
    if days:
        count -= _bisect_right(days, b) - _bisect_left(days, a)
    return count


def NETWORKDAYSINTL(start, end, weekend=1, holidays=None):
    mask = _weekend_mask(weekend)
    if mask is None:
        return "#NUM!"
    hol = _holidays(holidays)
    if isinstance(hol, str):
        return hol
    a, b = _day(start), _day(end)
    if a > b:
        return -_workdays_between(b, a, mask, hol)
    return _workdays_between(a, b, mask, hol)


def NETWORKDAYS(start, end, holidays=None):
    return NETWORKDAYSINTL(start, end, 1, holidays)


def WORKDAYINTL(start, days, weekend=1, holidays=None):
    mask = _weekend_mask(weekend)
    if mask is None:
        return "#NUM!"
    hol = _holidays(holidays)
    if isinstance(hol, str):
        return hol
    hol = hol.days
    d = _day(start)
    left = int(float(days))
    step = 1 if left > 0 else -1
    left = abs(left)
    wd = _weekday(d)
    while left > 0:
        d += step
        wd = (wd + step) % 7
        if wd not in mask and d not in hol:
            left -= 1
    return d


def WORKDAY(start, days, holidays=None):
    return WORKDAYINTL(start, days, 1, holidays)


def _workday(start, days):
    # The Fill Series weekday step: Monday to Friday, no holidays.
    return WORKDAYINTL(start, days, 1, None)


_FN_IMPL.update({
    "DATE": DATE, "YEAR": YEAR, "MONTH": MONTH, "DAY": DAY, "EDATE": EDATE,
    "EOMONTH": EOMONTH, "DATEDIF": DATEDIF, "DAYS": DAYS, "DAYS360": DAYS360,
    "YEARFRAC": YEARFRAC, "TODAY": TODAY, "NOW": NOW, "WEEKDAY": WEEKDAY, "WEEKNUM": WEEKNUM,
    "ISOWEEKNUM": ISOWEEKNUM, "TIME": TIME, "HOUR": HOUR, "MINUTE": MINUTE, "SECOND": SECOND,
    "DATEVALUE": DATEVALUE, "TIMEVALUE": TIMEVALUE, "NETWORKDAYS": NETWORKDAYS,
    "WORKDAY": WORKDAY, "NETWORKDAYSINTL": NETWORKDAYSINTL, "WORKDAYINTL": WORKDAYINTL,
})

_fn_help_add("Date & Time", """
DATE(year, month, day) | The serial number of a date.
YEAR(serial_number) | The year of a date.
MONTH(serial_number) | The month of a date, 1 to 12.
DAY(serial_number) | The day of the month of a date.
EDATE(start_date, months) | The same day a number of months away.
EOMONTH(start_date, months) | The last day of the month a number of months away.
DATEDIF(start_date, end_date, unit) | The years, months or days between two dates.
DAYS(end_date, start_date) | The days between two dates.
DAYS360(start_date, end_date, [method]) | The days between two dates in a 360-day year.
YEARFRAC(start_date, end_date, [basis]) | The fraction of a year between two dates.
TODAY() | Today's date (recalculates).
NOW() | The current date and time (recalculates).
WEEKDAY(serial_number, [return_type]) | The day of the week of a date.
WEEKNUM(serial_number, [return_type]) | The week of the year of a date.
ISOWEEKNUM(date) | The ISO week of the year of a date.
TIME(hour, minute, second) | A time of day as a fraction of a day.
HOUR(serial_number) | The hour of a time, 0 to 23.
MINUTE(serial_number) | The minute of a time, 0 to 59.
SECOND(serial_number) | The second of a time, 0 to 59.
DATEVALUE(date_text) | The serial number of a date written as text.
TIMEVALUE(time_text) | The fraction of a day of a time written as text.
NETWORKDAYS(start_date, end_date, [holidays]) | The working days between two dates.
WORKDAY(start_date, days, [holidays]) | The date a number of working days away.
NETWORKDAYSINTL(start_date, end_date, [weekend], [holidays]) | The working days between two dates, with a chosen weekend.
WORKDAYINTL(start_date, days, [weekend], [holidays]) | The date a number of working days away, with a chosen weekend.
""")
