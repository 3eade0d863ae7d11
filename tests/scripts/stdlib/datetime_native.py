# datetime as scripts see it through the native _datetime classes:
# constructors and their range checks, arithmetic and rounding, naive and
# aware comparisons, hashing, ISO text both ways, strftime, tzinfo calls,
# subclassing, pickling. Every line is CPython 3.11's; errors print their
# class only where CPython's C module and datetime.py word them apart.
import pickle
from datetime import MAXYEAR, MINYEAR, date, datetime, time, timedelta, timezone, tzinfo

import datetime as dtmod


def attempt(f):
    try:
        return repr(f())
    except Exception as e:
        return type(e).__name__


def show(label, items):
    print(label, " | ".join(items))


# Seeded values without depending on any random module.
state = 12345


def rand(n):
    global state
    state = (state * 1103515245 + 12345) % 2147483648
    return state % n


print(MINYEAR, MAXYEAR, dtmod.UTC is timezone.utc, date.__module__, datetime.__name__, repr(datetime))

# ---- construction and range checks ----
show("date", [attempt(lambda a=a: date(*a)) for a in [
    (1, 1, 1), (9999, 12, 31), (2000, 2, 29), (1900, 2, 28), (0, 1, 1), (10000, 1, 1), (2000, 13, 1),
    (2000, 0, 1), (1900, 2, 29), (2001, 2, 29), (2000, 4, 31), (2000.0, 1, 1), ("2000", 1, 1), (True, True, True),
    (2000, 1), (2000,)]])
show("date kw", [attempt(lambda: date(year=2000, month=5, day=6)), attempt(lambda: date(2000, day=6, month=5))])
show("time", [attempt(lambda a=a: time(*a)) for a in [
    (), (23, 59, 59, 999999), (24,), (0, 60), (0, 0, 60), (0, 0, 0, 1000000), (-1,), (1.0,), (1, 2, 3, 4, 5)]])
show("time fold", [attempt(lambda: time(1, fold=1)), attempt(lambda: time(1, fold=2)),
                   attempt(lambda: time(1, tzinfo=timezone.utc, fold=1))])
show("datetime", [attempt(lambda a=a: datetime(*a)) for a in [
    (2000, 1, 1), (1, 1, 1, 0, 0), (9999, 12, 31, 23, 59, 59, 999999), (2000, 1, 1, 24), (2000, 1, 32),
    (2000, 1, 1, 0, 0, 0, 0, 5), (2000, 1, 1, 1, 2, 3, 4, timezone.utc)]])
show("datetime kw", [attempt(lambda: datetime(2000, 1, 2, minute=5, fold=1)),
                     attempt(lambda: datetime(2000, 1, 2, tzinfo=timezone.min))])

# ---- timedelta: normalisation and float rounding ----
for kw in [dict(days=1, seconds=-1), dict(seconds=86400 * 3 + 5), dict(microseconds=-1), dict(days=1.5),
           dict(hours=-1.25), dict(microseconds=0.5), dict(microseconds=1.5), dict(microseconds=2.5),
           dict(microseconds=-0.5), dict(seconds=1e-7), dict(weeks=0.1), dict(milliseconds=-0.0005),
           dict(minutes=1 / 3), dict(days=1e-11), dict(days=-1.0000001, seconds=0.4, microseconds=0.6),
           dict(weeks=1, days=2, hours=3, minutes=4, seconds=5, milliseconds=6, microseconds=7),
           dict(days=999999999, hours=23, minutes=59, seconds=59, microseconds=999999),
           dict(days=-999999999), dict(days=10 ** 9), dict(days=-10 ** 9), dict(microseconds=2 ** 63),
           dict(seconds=float("inf")), dict(seconds=float("nan")), dict(days=True)]:
    print("timedelta", kw, attempt(lambda: timedelta(**kw)))
print(attempt(lambda: timedelta(seconds="x")), attempt(lambda: timedelta(1, 2, 3, 4, 5, 6, 7, 8)))

a, b = timedelta(days=2, hours=3), timedelta(hours=-5, microseconds=7)
print(a + b, a - b, b - a, -b, +b, abs(b), abs(a), repr(a * 3), repr(3 * b), a * -1)
print(a * 0.5, a * 1.25, b * 0.1, timedelta(microseconds=3) * 0.5, timedelta(microseconds=5) * 0.5,
      timedelta(microseconds=1) * 2.5, timedelta(microseconds=-3) * 0.5)
print(a / 2, a / 7, b / 3, a / 0.3, b / 1e-6, a / b, b / a, a // 7, b // 7, a // b, b // a)
print(a % b, b % a, divmod(a, b), divmod(b, timedelta(minutes=7)), attempt(lambda: a * (2 ** 40)))
print(timedelta(microseconds=-1) // 2, timedelta(microseconds=-3) / 2, timedelta(microseconds=5) / 2,
      timedelta(microseconds=7) / 2)
show("td errors", [attempt(f) for f in [
    lambda: a / 0, lambda: a // 0, lambda: a / timedelta(0), lambda: a // timedelta(0), lambda: a % timedelta(0),
    lambda: a * "x", lambda: a + 1, lambda: a - date(2000, 1, 1), lambda: a < 1, lambda: a * float("nan"),
    lambda: a * 1e300, lambda: timedelta.max + timedelta.resolution, lambda: -timedelta.max - timedelta(days=1),
    lambda: a / float("inf")]])
print(a == a + timedelta(0), a == 5, a != "x", a < b, a >= b, bool(timedelta(0)), bool(b),
      sorted([a, b, timedelta(0), -a]))
print(str(timedelta(0)), str(timedelta(days=-1)), str(timedelta(days=2, microseconds=1)),
      str(timedelta(days=-2, seconds=3)), repr(timedelta(0)), repr(timedelta(days=-1, seconds=86399)))
print(a.total_seconds(), b.total_seconds(), timedelta.max.total_seconds(), timedelta(microseconds=1).total_seconds())
print(a.days, a.seconds, a.microseconds, b.days, b.seconds, b.microseconds)
print(timedelta.min, timedelta.max, timedelta.resolution, hash(a) == hash(timedelta(seconds=183600)))

# ---- date arithmetic, ordinals, calendars ----
d = date(2000, 2, 28)
print(d + timedelta(days=1), d + timedelta(days=2), timedelta(days=366) + d, d - timedelta(days=59),
      d - date(1999, 2, 28), date(1, 1, 1) - date(9999, 12, 31), d + timedelta(hours=47), d - timedelta(hours=1))
show("date errors", [attempt(f) for f in [
    lambda: date.max + timedelta(1), lambda: date.min - timedelta(1), lambda: d + 1, lambda: d - 1,
    lambda: d < 3, lambda: d < datetime(2000, 1, 1), lambda: date.fromordinal(0),
    lambda: date.fromordinal(3652060), lambda: date.fromordinal(2.5)]])
print(d == date(2000, 2, 28), d == "2000-02-28", d != 5, d == datetime(2000, 2, 28), d > date(2000, 1, 1),
      sorted([date(2000, 1, 2), date(1999, 5, 1), d]))
seen = []
for _ in range(400):
    o = 1 + rand(3652059)
    x = date.fromordinal(o)
    assert x.toordinal() == o and date.fromisoformat(x.isoformat()) == x
    assert date.fromisocalendar(*x.isocalendar()) == x
    seen.append("%s %d %d %s %s" % (x, x.weekday(), x.isoweekday(), tuple(x.isocalendar()), x.ctime()))
print(seen[:3], seen[-1], len(set(seen)))
for y, m, dd in [(2004, 12, 31), (2005, 1, 1), (2005, 1, 2), (2008, 12, 29), (2010, 1, 3), (2009, 12, 31),
                 (1, 1, 1), (9999, 12, 31), (2020, 12, 31), (2021, 1, 4)]:
    x = date(y, m, dd)
    ic = x.isocalendar()
    print(x, tuple(ic), ic.year, ic.week, ic.weekday, ic == tuple(ic), x.timetuple()[6:], x.toordinal())
print(repr(pickle.loads(pickle.dumps(date(2004, 1, 1).isocalendar()))), type(d.isocalendar()).__name__,
      isinstance(d.isocalendar(), tuple), d.isocalendar()[1:], list(d.isocalendar()))
print(d.replace(day=1), d.replace(year=2001, month=3), attempt(lambda: d.replace(day=30)),
      attempt(lambda: d.replace(month=13)))
print(d.strftime("%Y-%m-%d %a %A %b %B %j %U %w %y %H:%M:%S %f [%z] [%Z] %% %"), format(d, "%d/%m/%Y"),
      format(d, ""), "{:%Y}".format(d), attempt(lambda: d.strftime(5)), attempt(lambda: format(d, 5)))

# ---- ISO text ----
for s in ["2000-01-02", "20000102", "2004-W01", "2004W01", "2004-W53-7", "2004W537", "2009-W53-1", "2005-W53",
          "2000-1-02", "2000-01-2", "200-01-02", "2000/01/02", "2000-01-02T", "2000-W00", "2000-W01-8",
          "2000-0102", "2000-13-01", "20001232", "x", ""]:
    print("fromisoformat", repr(s), attempt(lambda: date.fromisoformat(s)))
for s in ["2000-01-02T03:04", "2000-01-02 03:04:05", "2000-01-02T03", "2000-01-02T0304", "20000102T030405",
          "2000-01-02T03:04:05.1", "2000-01-02T03:04:05,123456789", "2000-01-02T03:04:05.000001+01:00",
          "2000-01-02T03:04Z", "2000-01-02T03:04:05-05:30", "2000-01-02T03:04:05+0530", "2000-01-02T03:04+00:00",
          "2000-01-02T03:04:05+01:02:03.000004", "2004-W01-3T10:00", "2004W013T10", "2000-01-02", "2004-W53",
          "2000-01-02T25:00", "2000-01-02T03:60", "2000-01-02T03:04:05+24:00", "2000-01-02T03:04+1",
          "2000-01-02T03:04:05.1234567x", "2000-01-02T0:04", "2000-01-02T03:0405", "2000-01-02T03:04:05.",
          "2000-01-02X03:04", "2000-01-02T1", "2000-13-02T03:04"]:
    print("fromisoformat", repr(s), attempt(lambda: datetime.fromisoformat(s)))
for s in ["03", "03:04", "0304", "03:04:05.5", "T03:04:05", "03:04:05,25", "03:04Z", "03:04-01:30", "24:00",
          "03:04:05+", "3:04", "03:04:05.1234567", "", "T"]:
    print("time.fromisoformat", repr(s), attempt(lambda: time.fromisoformat(s)))
show("iso types", [attempt(lambda: date.fromisoformat(20000102)), attempt(lambda: datetime.fromisoformat(None)),
                   attempt(lambda: time.fromisoformat(b"03:04"))])

t = time(1, 2, 3, 4567)
for spec in ["auto", "hours", "minutes", "seconds", "milliseconds", "microseconds", "bogus"]:
    print("timespec", spec, attempt(lambda: t.isoformat(spec)), attempt(lambda: time(5).isoformat(timespec=spec)),
          attempt(lambda: datetime(2000, 1, 2, 3, 4, 5, 6).isoformat(" ", spec)))
dt = datetime(2001, 2, 3, 4, 5, 6, 7)
print(dt.isoformat(), dt.isoformat("x"), dt.isoformat(sep="_"), str(dt), repr(dt), dt.ctime(),
      attempt(lambda: dt.isoformat("ab")), repr(datetime(2001, 2, 3, 4, 5, 6)), repr(datetime(2001, 2, 3)))
print(str(t), repr(t), repr(time(1, 2, 3)), repr(time(1, 2)), repr(time(0, 0, 0, 1, fold=1)), str(time()))

# ---- zones ----
utc = timezone.utc
plus = timezone(timedelta(hours=5, minutes=30))
minus = timezone(-timedelta(hours=3, minutes=15, seconds=7, microseconds=8), "West")
print(repr(utc), repr(plus), repr(minus), str(utc), str(plus), str(minus), utc.tzname(None), plus.tzname(None))
print(timezone(timedelta(0)) is utc, timezone(timedelta(0), "Z") is utc, repr(timezone(timedelta(0), "Z")),
      timezone.min, timezone.max, repr(timezone.max), plus == timezone(timedelta(minutes=330), "other"),
      plus != utc, plus == 5, hash(plus) == hash(timezone(timedelta(hours=5.5))))
show("tz errors", [attempt(f) for f in [
    lambda: timezone(timedelta(hours=24)), lambda: timezone(-timedelta(hours=24)), lambda: timezone(5),
    lambda: timezone(timedelta(1), 5), lambda: plus.utcoffset(5), lambda: plus.tzname(date(2000, 1, 1)),
    lambda: plus.fromutc(datetime(2000, 1, 1)), lambda: plus.fromutc(5), lambda: timezone()]])
print(timezone(timedelta(hours=23, minutes=59, seconds=59, microseconds=999999)).tzname(None),
      timezone(timedelta(seconds=-1)).tzname(None), timezone(timedelta(minutes=-1)), plus.dst(None),
      plus.utcoffset(None), plus.fromutc(datetime(2000, 1, 1, tzinfo=plus)))

x = datetime(2000, 1, 1, 12, 0, tzinfo=plus)
y = datetime(2000, 1, 1, 6, 30, tzinfo=utc)
z = datetime(2000, 1, 1, 3, 14, 52, 999992, tzinfo=minus)
print(x == y, x == z, y == z, x - y, x - z, z - y, hash(x) == hash(y) == hash(z), len({x, y, z}))
print(x.astimezone(utc), x.astimezone(minus), z.astimezone(plus), x.astimezone(plus) is x,
      x.utcoffset(), x.dst(), x.tzname(), z.tzname(), x.timetz(), x.time(), x.date())
print(x.timestamp(), z.timestamp(), datetime(1970, 1, 1, tzinfo=utc).timestamp(),
      datetime(1, 1, 1, tzinfo=utc).timestamp(), datetime.fromtimestamp(951854400.5, utc),
      datetime.fromtimestamp(-1.25, plus), datetime.utcfromtimestamp(86400 * 366 + 0.0000005),
      datetime.utcfromtimestamp(-0.0000005))
print(x.utctimetuple()[:7], z.utctimetuple()[:7], x.timetuple()[:9], datetime(2000, 1, 1).utctimetuple()[8])
naive = datetime(2000, 1, 1, 6, 30)
show("naive/aware", [attempt(f) for f in [
    lambda: naive == y, lambda: naive != y, lambda: naive < y, lambda: naive - y, lambda: y - naive,
    lambda: time(1) == time(1, tzinfo=utc), lambda: time(1) < time(1, tzinfo=utc),
    lambda: naive.astimezone(5), lambda: datetime(2000, 1, 1, tzinfo=5), lambda: time(tzinfo=5)]])
print(time(12, tzinfo=plus) == time(6, 30, tzinfo=utc), time(12, tzinfo=plus) < time(7, tzinfo=utc),
      hash(time(12, tzinfo=plus)) == hash(time(6, 30, tzinfo=utc)), time(12, tzinfo=plus).utcoffset(),
      time(12, 1, tzinfo=minus).isoformat(), time(1, tzinfo=plus).strftime("%H %z %Z"))
print(datetime(2000, 1, 1, 23, tzinfo=plus) + timedelta(hours=2), datetime.max - datetime.min,
      attempt(lambda: datetime.max + timedelta(microseconds=1)), attempt(lambda: datetime.min - timedelta(1)),
      datetime(2000, 1, 1) - timedelta(microseconds=1), timedelta(days=-1) + datetime(2000, 3, 1))
print(datetime.combine(date(2000, 1, 2), time(3, 4, tzinfo=plus)),
      datetime.combine(datetime(2000, 1, 2, 9), time(3, 4, tzinfo=plus), tzinfo=None),
      attempt(lambda: datetime.combine(time(1), date(2000, 1, 1))), datetime.combine(date(2000, 1, 2), time(fold=1)).fold)
print(dt.replace(year=2004, tzinfo=utc), dt.replace(tzinfo=None), dt.replace(fold=1).fold, dt.replace(microsecond=0),
      attempt(lambda: dt.replace(month=2, day=30)), y.replace(tzinfo=None) == naive, t.replace(hour=23, tzinfo=utc))
print(dt.strftime("%Y %m %d %H %M %S %f %j %%f %z %Z"), y.strftime("%z|%Z|%f"), z.strftime("%z|%Z"),
      x.strftime("%z"), datetime(2000, 1, 1, tzinfo=timezone(timedelta(seconds=30))).strftime("%z"),
      format(x, "%H:%M%z"), format(x, ""), f"{x:%Y}")
print(datetime.strptime("2020-01-02 10:11:12.5", "%Y-%m-%d %H:%M:%S.%f"),
      datetime.strptime("Mon Jan  3 10:11:12 2022 +0130", "%a %b %d %H:%M:%S %Y %z"),
      attempt(lambda: datetime.strptime("x", "%Y")))


# ---- script tzinfo subclasses ----
class Fixed(tzinfo):
    def __init__(self, minutes, name):
        self.minutes = minutes
        self.name = name

    def utcoffset(self, dt):
        return timedelta(minutes=self.minutes)

    def dst(self, dt):
        return timedelta(0)

    def tzname(self, dt):
        return self.name

    def __getinitargs__(self):
        return self.minutes, self.name

    def __repr__(self):
        return "Fixed(%d)" % self.minutes


class Folding(tzinfo):
    # One hour repeated at 01:00 on 2000-10-29: fold picks the reading.
    def utcoffset(self, dt):
        if dt is None:
            return timedelta(hours=2)
        if dt.replace(tzinfo=None) < datetime(2000, 10, 29, 1):
            return timedelta(hours=2)
        if dt.replace(tzinfo=None) < datetime(2000, 10, 29, 2):
            return timedelta(hours=1) if dt.fold else timedelta(hours=2)
        return timedelta(hours=1)

    def dst(self, dt):
        return self.utcoffset(dt) - timedelta(hours=1)

    def tzname(self, dt):
        return "S" if self.dst(dt) else "W"


class Broken(tzinfo):
    def __init__(self, result):
        self.result = result

    def utcoffset(self, dt):
        return self.result

    def dst(self, dt):
        return self.result

    def tzname(self, dt):
        return self.result


f = Fixed(-90, "F")
e = datetime(2000, 6, 1, 12, tzinfo=f)
print(e, repr(e), e.utcoffset(), e.tzname(), e.dst(), e.timetuple()[8], e.astimezone(utc), e == e.astimezone(plus))
fz = Folding()
early = datetime(2000, 10, 29, 1, 30, tzinfo=fz)
late = early.replace(fold=1)
print(early.utcoffset(), late.utcoffset(), early == late, early.astimezone(utc), late.astimezone(utc),
      late - early, early.tzname(), late.tzname(), datetime(2000, 10, 29, 1, 30, tzinfo=utc) == late,
      early.astimezone(utc) == early, late.astimezone(utc) == late, late == late.astimezone(utc))
print(hash(early) == hash(early.replace(fold=0)), {early: 1}.get(late), late.fold, late.timetuple()[8])
print(fz.fromutc(datetime(2000, 10, 28, 23, 30, tzinfo=fz)), fz.fromutc(datetime(2000, 10, 29, 0, 30, tzinfo=fz)))
print(attempt(lambda: fz.fromutc(datetime(2000, 1, 1))), attempt(lambda: fz.fromutc(date(2000, 1, 1))))
for bad in [5, "x", timedelta(hours=24), -timedelta(hours=24), timedelta(hours=23, minutes=59)]:
    w = datetime(2000, 1, 1, tzinfo=Broken(bad))
    print("broken", repr(bad), attempt(w.utcoffset), attempt(w.dst), attempt(w.tzname), attempt(w.isoformat),
          attempt(lambda: hash(w) == hash(w)), attempt(lambda: time(tzinfo=Broken(bad)).utcoffset()))
plain = tzinfo()
show("tzinfo base", [attempt(lambda: plain.utcoffset(None)), attempt(lambda: plain.tzname(None)),
                     attempt(lambda: plain.dst(None)), attempt(lambda: datetime(2000, 1, 1, tzinfo=plain).utcoffset()),
                     attempt(lambda: datetime(2000, 1, 1, tzinfo=plain) == datetime(2000, 1, 1, tzinfo=utc))])


# ---- subclasses ----
class MyDate(date):
    def label(self):
        return "my " + self.isoformat()


class MyDateTime(datetime):
    pass


class Stamp(datetime):
    def __new__(cls, *args, note="n", **kw):
        self = super().__new__(cls, *args, **kw)
        self.note = note
        return self


class Span(timedelta):
    def twice(self):
        return self * 2


md = MyDate(2000, 1, 31)
print(type(md + timedelta(1)).__name__, (md + timedelta(1)).label(), type(md - timedelta(1)).__name__,
      type(timedelta(1) + md).__name__, type(md - md).__name__, type(md.replace(day=1)).__name__,
      type(MyDate.fromordinal(5)).__name__, type(MyDate.fromisoformat("2000-01-01")).__name__,
      type(MyDate.today()).__name__, md == date(2000, 1, 31), hash(md) == hash(date(2000, 1, 31)), str(md))
mdt = MyDateTime(2000, 1, 1, 12)
print(type(mdt + timedelta(hours=13)).__name__, mdt + timedelta(hours=13), type(mdt - timedelta(1)).__name__,
      type(mdt - datetime(2000, 1, 1)).__name__, type(mdt.replace(hour=1)).__name__,
      type(MyDateTime.combine(md, time(1))).__name__, type(MyDateTime.now()).__name__,
      type(MyDateTime.fromtimestamp(0, utc)).__name__, type(MyDateTime.strptime("2001", "%Y")).__name__,
      type(mdt.replace(tzinfo=plus).astimezone(utc)).__name__, type(mdt.date()).__name__, isinstance(mdt, date))
st = Stamp(2000, 1, 2, note="first")
print(st.note, (st + timedelta(1)).note, type(st.replace(year=2001)).__name__)
sp = Span(hours=1)
print(type(sp).__name__, type(sp + sp).__name__, type(-sp).__name__, type(sp.twice()).__name__, sp.twice(),
      sp == timedelta(hours=1), repr(pickle.loads(pickle.dumps(sp))) == repr(sp))
print(repr(md), repr(mdt), repr(sp), repr(MyDateTime(2000, 1, 1, tzinfo=utc)))
print(issubclass(datetime, date), issubclass(timezone, tzinfo), isinstance(utc, tzinfo), date.min, date.max,
      date.resolution, time.min, time.max, time.resolution, datetime.min, datetime.max, datetime.resolution)

# ---- hashing and dictionaries ----
table = {date(2000, 1, 1): "d", datetime(2000, 1, 1): "dt", time(0): "t", timedelta(0): "td", utc: "z"}
print(table[date(2000, 1, 1)], table[datetime(2000, 1, 1, 0)], table[time()], table[timedelta()],
      table[timezone(timedelta(0))], len(table), len({datetime(2000, 1, 1, 12, tzinfo=plus),
                                                       datetime(2000, 1, 1, 6, 30, tzinfo=utc)}))
