# The calendar module as ordinary scripts use it: arithmetic, name tables,
# month grids and the printed month and year layouts.
import calendar

print([y for y in (1900, 2000, 2023, 2024, 2100, -4, 0) if calendar.isleap(y)])
print(calendar.leapdays(1900, 2024), calendar.leapdays(2024, 1900), calendar.leapdays(2000, 2001))
for args in [(2024, 2, 29), (1970, 1, 1), (1, 1, 1), (9999, 12, 31), (10000, 1, 1), (-1, 3, 1)]:
    print(args, calendar.weekday(*args))
for args in [(2024, 2), (2023, 2), (1900, 2), (2000, 2), (2024, 12), (2024, 4)]:
    print(args, calendar.monthrange(*args))

# Errors, with the module's own texts.
for bad in [lambda: calendar.monthrange(2024, 13), lambda: calendar.monthrange(2024, 0),
            lambda: calendar.setfirstweekday(7), lambda: calendar.setfirstweekday(-1),
            lambda: calendar.monthcalendar(2024, 13)]:
    try:
        bad()
    except ValueError as e:
        print(type(e).__name__, e, isinstance(e, calendar.error))

print(list(calendar.month_name), len(calendar.month_name))
print(calendar.month_abbr[1:4], calendar.month_abbr[-1], calendar.day_name[0], calendar.day_abbr[6])
print(list(calendar.day_abbr), calendar.MONDAY, calendar.SUNDAY)

print(calendar.monthcalendar(2024, 2))
print(calendar.monthcalendar(2021, 2))
print(calendar.timegm((1970, 1, 1, 0, 0, 0)), calendar.timegm((2024, 2, 29, 12, 30, 15, 3, 60, 0)))
print(calendar.timegm((2023, 13 - 1, 32, 25, 61, 61)), calendar.timegm((1969, 12, 31, 23, 59, 59)))

cal = calendar.Calendar(firstweekday=6)
print(cal.firstweekday, list(cal.iterweekdays()))
print([str(d) for d in cal.itermonthdates(2024, 3)][:8])
print(list(cal.itermonthdays(2024, 3))[:10])
print(list(cal.itermonthdays2(2024, 3))[:3])
print(list(cal.itermonthdays3(2024, 12))[-5:])
print(list(cal.itermonthdays4(2024, 1))[:2])
print(cal.monthdayscalendar(2024, 3))
print(len(cal.monthdatescalendar(2024, 3)), cal.monthdatescalendar(2024, 3)[0][0])
print([len(row) for row in cal.yeardayscalendar(2024, 4)], len(cal.yeardays2calendar(2024)))
print(calendar.Calendar(9).firstweekday)

print(calendar.month(2024, 2), end="")
print(repr(calendar.month(2023, 10, 3, 2)))
calendar.prmonth(1999, 12)
print(calendar.weekheader(2), "|", calendar.weekheader(9), "|", calendar.weekheader(1))
tc = calendar.TextCalendar(calendar.SUNDAY)
tc.prmonth(2026, 12, w=4)
print(tc.formatmonthname(2026, 12, 20, withyear=False) + "|")
print(repr(tc.formatweek([(0, 0), (1, 1), (12, 2)], 3)))
print(calendar.calendar(2024), end="")
print(calendar.calendar(2023, 2, 1, 2, 4), end="")
calendar.prcal(1900, m=6)
print(calendar.formatstring(["a", "bb"], 5, 2) + "|")
calendar.format(["x", "y", "z"])

calendar.setfirstweekday(calendar.SUNDAY)
print(calendar.firstweekday(), calendar.monthcalendar(2024, 9)[0])
print(calendar.month(2024, 9), end="")
calendar.setfirstweekday(0)
