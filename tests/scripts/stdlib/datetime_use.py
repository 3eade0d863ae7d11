from datetime import date, datetime, time, timedelta, timezone

d = datetime(2024, 3, 15, 10, 30, 5)
print(d, repr(d), d + timedelta(days=20, hours=5), d.isoformat(), d.weekday(), d.isoweekday())
print(date(2024, 2, 28) + timedelta(days=2), date(2024, 1, 1) - date(2023, 1, 1), timedelta(hours=36))
print(repr(timedelta(seconds=90)), timedelta(days=1) * 3, timedelta(days=7) / timedelta(days=2), -timedelta(minutes=1))
print(date.fromisoformat("2021-12-31"), datetime.fromisoformat("2021-05-06T07:08:09"), datetime(2020, 1, 1, tzinfo=timezone.utc).isoformat())
print(d.replace(year=2000), d.date(), d.time(), time(5, 6, 7, 800), d > datetime(2020, 1, 1), tuple(date(2024, 1, 1).isocalendar()))
print(sorted([date(2024, 5, 1), date(2023, 1, 1)]), date(2024, 3, 1).toordinal(), date.fromordinal(738946))
tz = timezone(timedelta(hours=2), "CEST")
a = datetime(2024, 6, 1, 12, 0, tzinfo=tz)
print(a, a.astimezone(timezone.utc), a.utcoffset(), a.tzname(), (a - datetime(2024, 6, 1, tzinfo=timezone.utc)))
print(timedelta(days=400, seconds=3661).total_seconds(), divmod(timedelta(hours=25), timedelta(hours=24)))
print(date.max, date.min, datetime(2024, 12, 31, 23, 59, 59) + timedelta(seconds=1), {date(2024, 1, 1): 1}[date(2024, 1, 1)])
