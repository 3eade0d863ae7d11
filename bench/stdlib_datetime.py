# datetime arithmetic in a loop of 2*10^6: each round steps a datetime and a
# date, takes their distances from the start, goes half a step back and
# reads a few fields and the weekday (CPython uses its C accelerator
# _datetime; ours is the native _datetime under datetime's own text).
from datetime import date, datetime, timedelta

start = datetime(2000, 1, 1, 12, 30)
step = timedelta(hours=7, minutes=13, seconds=5)
half = step / 2
day = timedelta(days=1)
d0 = date(1900, 1, 1)
t, d = start, d0
n = secs = days = 0
for i in range(2000000):
    t = t + step
    d = d + day
    span = t - start
    mid = t - half
    if mid.hour == 3 and mid < t:
        n += 1
    if t.day == 1 and d.weekday() == 0:
        n += 1
    secs += span.seconds
    days += (d - d0).days & 7
print(t, d, n, secs, days)
