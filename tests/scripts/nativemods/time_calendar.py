# time: struct_time values, strftime over fixed date-times, clocks and
# argument errors. No line depends on the local zone or the clock's value.
import time


def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)


print(time.gmtime(0))
print(time.gmtime(951782400))
print(time.gmtime(31536000))
print(time.gmtime(-1))
g = time.gmtime(-1.5)
print(g.tm_hour, g.tm_min, g.tm_sec, g[0], len(g), isinstance(g, tuple))
print(time.gmtime(1.9).tm_sec, time.gmtime(-62135596800)[:3], time.gmtime(253402300799)[:6])
t = time.localtime()
print(len(t), t.tm_year == t[0], isinstance(t, tuple), t.tm_isdst in (0, 1), type(t).__name__)
show("localtime().tm_zone", lambda: t.tm_zone)

day = (2024, 3, 9, 14, 5, 7, 0, 1, -1)
for f in ["%Y-%m-%d %H:%M:%S", "%a %A %b %B", "%D|%F|%T|%R|%r", "%j %e %w %u",
          "100%%", "50%", "%c %x %X %s %E", "%-d", "%%Y", "%n|%t", "été %Y ü", ""]:
    print(repr(f), repr(time.strftime(f, day)))
for hm in [(0, 30), (12, 30), (13, 5)]:
    print(time.strftime("%I %p", (2024, 1, 1) + hm + (0, 0, 1, -1)))
for d in [(2024, 1, 1), (2024, 1, 7), (2021, 1, 1), (2020, 12, 31), (2026, 12, 31), (2027, 1, 3)]:
    print(d, time.strftime("%U %W %V %G %u %w %j", d + (12, 0, 0, 0, 1, -1)))
print(time.strftime("%C %y", (2021, 6, 1, 12, 0, 0)), time.strftime("%Y %C %y", (5, 6, 1, 12, 0, 0)))
print(time.strftime("%Y %G", (-5, 6, 1, 12, 0, 0)), time.strftime("%Y", (12345, 6, 1, 12, 0, 0)))
# normalisation of out-of-range fields
for fields in [(2024, 13, 1, 12, 0, 0), (2024, 3, 0, 12, 0, 0), (2024, 0, 15, 12, 0, 0),
               (2023, 10, 32, 12, 0, 0), (2024, 1, 1, 12, 0, 3600), (2024, 1, 1, 12, -61, 0),
               (2024, 1, True, 12, 0, 30.5), (2024, 1, 1, 12, 0, 0, "ignored")]:
    print(fields, time.strftime("%Y-%m-%d %H:%M:%S", fields))

show("perf_counter is monotonic", lambda: time.perf_counter is time.monotonic)
show("perf_counter", lambda: time.perf_counter)
a = time.monotonic(); b = time.monotonic()
print(b >= a, type(a).__name__, type(time.time()).__name__, type(time.time_ns()).__name__, type(time.monotonic_ns()).__name__)
show("time(1, 2) is float", lambda: type(time.time(1, 2)).__name__)
show("sleep(0)", lambda: time.sleep(0))
show("sleep(-3)", lambda: time.sleep(-3))
show("sleep(nan)", lambda: time.sleep(float("nan")))
show("sleep(1.5e-9)", lambda: time.sleep(0.0000000015))
show("sleep()", lambda: time.sleep())
show("sleep(1, 2)", lambda: time.sleep(1, 2))
show("sleep('1')", lambda: time.sleep("1"))
show("sleep(None)", lambda: time.sleep(None))
show("sleep(secs=1)", lambda: time.sleep(secs=1))
show("sleep(inf)", lambda: time.sleep(float("inf")))
show("perf_counter(x=1)", lambda: time.perf_counter(x=1))
show("strftime()", lambda: time.strftime())
show("strftime(5)", lambda: time.strftime(5))
show("strftime 5 items", lambda: time.strftime("%Y", (2024, 1, 1, 0, 0)))
show("strftime list", lambda: time.strftime("%Y", [2024, 1, 1, 0, 0, 0, 0, 1, -1]))
show("strftime huge year", lambda: time.strftime("%Y", (2**62, 1, 1, 0, 0, 0)))
show("strftime huge seconds", lambda: time.strftime("%Y", (2000, 1, 1, 0, 0, 2**63 - 1)))
show("gmtime(nan)", lambda: time.gmtime(float("nan")))
show("gmtime(inf)", lambda: time.gmtime(float("inf")))
show("gmtime(1e300)", lambda: time.gmtime(1e300))
show("gmtime('x') is now", lambda: time.gmtime("x").tm_year > 2000)
show("mktime", lambda: time.mktime)
print(sorted(n for n in dir(time) if not n.startswith("__")))
