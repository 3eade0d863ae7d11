# Reads a log of records in which a fair share of lines are broken: missing
# fields, bad numbers, unknown units. Each problem is an exception raised deep
# in a helper and handled by the caller, as validation code usually does.
class RecordError(Exception):
    pass


class UnknownUnit(RecordError):
    def __init__(self, unit):
        super().__init__(f"unknown unit {unit!r}")
        self.unit = unit


UNITS = {"ms": 0.001, "s": 1.0, "min": 60.0}


def parse_duration(text):
    for suffix, scale in UNITS.items():
        if text.endswith(suffix):
            return float(text[: -len(suffix)]) * scale
    raise UnknownUnit(text)


def parse_line(line):
    parts = line.split(",")
    if len(parts) != 3:
        raise RecordError("wrong field count")
    name, count, duration = parts
    try:
        n = int(count)
    except ValueError as exc:
        raise RecordError("bad count") from exc
    return name.strip(), n, parse_duration(duration.strip())


def make_lines(n):
    shapes = ["job{0},{1},{2}ms", "job{0},{1},{2}s", "job{0},x{1},{2}s",
              "job{0},{1}", "job{0},{1},{2}h", "job{0},{1},{2}min"]
    return [shapes[i % len(shapes)].format(i % 97, i % 13, i % 50 + 1) for i in range(n)]


def main():
    lines = make_lines(400_000)
    totals = {}
    problems = {}
    for line in lines:
        try:
            name, n, secs = parse_line(line)
        except UnknownUnit as exc:
            problems[exc.unit[-1]] = problems.get(exc.unit[-1], 0) + 1
            continue
        except RecordError as exc:
            key = str(exc)
            problems[key] = problems.get(key, 0) + 1
            continue
        totals[name] = totals.get(name, 0.0) + n * secs
    print(len(totals), round(sum(totals.values()), 3), sorted(problems.items()))


main()
