# datetime against the machine's local zone: readings whose lines hold in
# any zone (the zone itself is never printed).
import time
from datetime import date, datetime, timedelta, timezone

utc = timezone.utc
for t in [0, 1.5, 86399.999999, 951782400.25, 1700000000, -86400.5, 2 ** 31 + 0.125]:
    local = datetime.fromtimestamp(t)
    back = local.timestamp()
    aware = local.astimezone()
    print(t, back == t, type(aware.tzinfo).__name__, isinstance(aware.tzname(), str),
          aware.astimezone(utc) == datetime.fromtimestamp(t, utc), local.astimezone(utc).replace(tzinfo=None)
          == datetime.utcfromtimestamp(t), date.fromtimestamp(t) == local.date(),
          local.timetuple()[:6] == time.localtime(int(t // 1))[:6], aware.utcoffset() == aware.tzinfo.utcoffset(None))
now = datetime.now()
print(now.tzinfo, datetime.now(utc).tzinfo, abs(datetime.now(utc) - now.astimezone()) < timedelta(seconds=60),
      abs(datetime.utcnow() - datetime.now(utc).replace(tzinfo=None)) < timedelta(seconds=60),
      date.today() - now.date() <= timedelta(1), abs(now.timestamp() - time.time()) < 60)
for bad in [float("nan"), float("inf"), 1e20, "x"]:
    try:
        datetime.fromtimestamp(bad)
    except Exception as e:
        print(type(e).__name__)
