# datetime arithmetic in a loop of 10^6 (CPython uses its C accelerator
# _datetime; ours runs datetime's own script text).
from datetime import date, timedelta

d = date(2000, 1, 1)
step = timedelta(days=1)
n = 0
for i in range(1000000):
    d = d + step
    if d.day == 1:
        n += 1
print(d, n)
