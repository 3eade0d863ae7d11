# Pickling and copying the native datetime values (pickle's protocols 0 to
# 5, script subclasses and tzinfo classes included), and the pickled state
# forms the constructors accept. The reduce values are datetime.py's.
import copy
import pickle
from datetime import date, datetime, time, timedelta, timezone, tzinfo


class Fixed(tzinfo):
    def __init__(self, minutes, name):
        self.minutes = minutes
        self.name = name

    def utcoffset(self, dt):
        return timedelta(minutes=self.minutes)

    def __getinitargs__(self):
        return self.minutes, self.name

    def __repr__(self):
        return "Fixed(%d)" % self.minutes


class Folding(tzinfo):
    def utcoffset(self, dt):
        return timedelta(hours=1 + (dt is not None and dt.fold))

    def __repr__(self):
        return "Folding()"


class MyDate(date):
    pass


class MyDateTime(datetime):
    pass


def attempt(f):
    try:
        return repr(f())
    except Exception as e:
        return type(e).__name__


utc = timezone.utc
plus = timezone(timedelta(hours=5, minutes=30))
minus = timezone(-timedelta(hours=3, minutes=15, seconds=7, microseconds=8), "West")
f = Fixed(-90, "F")
fz = Folding()
md = MyDate(2000, 1, 31)
mdt = MyDateTime(2000, 1, 1, 12)

values = [timedelta(days=-5, microseconds=3), date(1, 2, 3), time(1, 2, 3, 400000, tzinfo=plus, fold=1),
          datetime(9999, 12, 31, 23, 59, 59, 999999, tzinfo=minus, fold=1), utc, plus, minus, f, md, mdt,
          datetime(2000, 1, 1, 1, tzinfo=fz, fold=1), time(5), datetime(2000, 1, 1)]
for v in values:
    rows = []
    for proto in range(pickle.HIGHEST_PROTOCOL + 1):
        back = pickle.loads(pickle.dumps(v, proto))
        rows.append("%s/%s/%s" % (type(back).__name__, back == v or repr(back) == repr(v),
                                  getattr(back, "fold", "-")))
    c1, c2 = copy.copy(v), copy.deepcopy(v)
    print("pickle", type(v).__name__, " ".join(rows), c1 == v or repr(c1) == repr(v),
          c2 == v or repr(c2) == repr(v))
print(pickle.loads(pickle.dumps(utc)) is utc, date.__reduce__(date(2000, 1, 2)),
      datetime(2000, 1, 2, 3, fold=1).__reduce_ex__(4), time(3, fold=1).__reduce_ex__(2),
      timedelta(1, 2, 3).__reduce__(), plus.__getinitargs__(), minus.__getinitargs__())
print(date(b"\x07\xd0\x01\x02"), datetime(b"\x07\xd0\x81\x02\x03\x04\x05\x00\x00\x06").fold,
      time(b"\x83\x04\x05\x00\x00\x06", utc), date("\x07\xd0\x01\x02"),
      attempt(lambda: time(b"\x03\x04\x05\x00\x00\x06", 5)))

