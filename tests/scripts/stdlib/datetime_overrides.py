# Operators, field reads and methods of the native date and time classes
# at sites that see both the native classes and script subclasses that
# override them, with reflected operands and NotImplemented.
from datetime import date, datetime, time, timedelta, timezone


class LoudDelta(timedelta):
    def __add__(self, other):
        return "LoudDelta.__add__"

    def __radd__(self, other):
        return "LoudDelta.__radd__"

    def __rsub__(self, other):
        return "LoudDelta.__rsub__"


class Shifted(datetime):
    @property
    def hour(self):
        return -1

    def weekday(self):
        return "own weekday"

    def __sub__(self, other):
        return "Shifted.__sub__"

    def __lt__(self, other):
        return "Shifted.__lt__"

    def __eq__(self, other):
        return "Shifted.__eq__"

    __hash__ = datetime.__hash__


class Declines(date):
    def __add__(self, other):
        return NotImplemented

    def __eq__(self, other):
        return NotImplemented


class Other:
    def __radd__(self, other):
        return "Other.__radd__ " + type(other).__name__

    def __rsub__(self, other):
        return "Other.__rsub__ " + type(other).__name__

    def __gt__(self, other):
        return "Other.__gt__"

    def __eq__(self, other):
        return "Other.__eq__"


def attempt(f):
    try:
        v = f()
    except Exception as e:
        return type(e).__name__ + ": " + str(e)
    # Reprs of subclass values and a few error texts are the library's own
    # choice; the class and the text show the result.
    if isinstance(v, (date, time, timedelta)):
        return type(v).__name__ + " " + str(v)
    return v


def ops(a, b):
    return [attempt(lambda: a + b), attempt(lambda: a - b), attempt(lambda: a < b), attempt(lambda: a == b),
            attempt(lambda: a != b)]


base = datetime(2000, 1, 2, 3, 4, 5)
step = timedelta(hours=1)
pairs = [(base, step), (base, LoudDelta(hours=1)), (Shifted(2000, 1, 2), step), (base, Shifted(2000, 1, 1)),
         (Shifted(2000, 1, 2), base), (date(2000, 1, 1), step), (Declines(2000, 1, 1), step),
         (Declines(2000, 1, 1), date(2000, 1, 1)), (date(2000, 1, 1), Declines(2000, 1, 1)), (base, Other()),
         (step, Other()), (step, 2), (2, step), (step, 2.5), (step, "x"), (time(1), time(2)),
         (base.replace(tzinfo=timezone.utc), base.replace(tzinfo=timezone(step)))]
for _ in range(2):
    for a, b in pairs:
        print(type(a).__name__, type(b).__name__, ops(a, b))


def fields(x):
    return [x.hour, x.minute, x.day, x.weekday()]


for x in [base, Shifted(2000, 1, 3, 4), base, Shifted(2000, 1, 4, 5)]:
    print(fields(x))

# A method rebound on a subclass between two runs of one site.
class Later(datetime):
    pass


later = Later(2000, 1, 5, 6)
seen = [fields(later)]
Later.weekday = lambda self: "rebound"
Later.hour = property(lambda self: "hour property")
seen.append(fields(later))
del Later.weekday, Later.hour
seen.append(fields(later))
print(seen)

# The same at module level.
out = []
for x in [base, Shifted(2000, 1, 3, 4), later]:
    out.append((x.hour, x.weekday(), attempt(lambda: x - step), attempt(lambda: x < base), x == x, x != x))
print(out)
