# The match statement: sequence, mapping, literal, capture, or, as and
# guard patterns; captures stay bound; no case matching does nothing.
def describe(subject):
    match subject:
        case None:
            return "none"
        case True:
            return "true"
        case 0 | 1.0:
            return "zero-or-one"
        case [first, *middle, last]:
            return ("seq", first, middle, last)
        case [single]:
            return ("one", single)
        case {"a": x, **rest}:
            return ("map", x, rest)
        case str() as s if len(s) > 3:
            return ("long str", s)
        case int(n):
            return ("int", n)
        case (1, 2) | [3, 4]:
            return "pair"
        case _:
            return "other"


for s in [None, True, 1, 1.0, 0, [1, 2, 3], (1,), [], {"a": 1, "b": 2}, {"c": 1},
          "hello", "hi", 42, "ab"]:
    print(repr(s), "->", describe(s))


def guard_keeps_capture(v):
    match v:
        case [x, y] if x > y:
            return "desc"
        case [x, _]:
            return "first " + str(x)


print(guard_keeps_capture([1, 2]), guard_keeps_capture([3, 2]))

match [7, 2]:
    case [x, 1] | [x, 2]:
        print("or bound", x)

match 5:
    case 6:
        print("no")
print("no case matched, went on")

match (1, (2, 3)):
    case (a, (b, c) as inner):
        print(a, b, c, inner)

for value in [[1, [2, 3]], {"k": [1]}, "text"]:
    match value:
        case [int(), [_, *tail]]:
            print("nested seq tail", tail)
        case {"k": [v]}:
            print("nested map", v)
        case _:
            print("fallback", value)


def in_loop():
    out = []
    for v in range(5):
        match v:
            case 1:
                continue
            case 3:
                break
        out += [v]
    return out


print(in_loop())

try:
    match 5:
        case int(a, b):
            pass
except TypeError as e:
    print(e)

# One statement executed many times: the value patterns are evaluated
# afresh each time, the captures bind anew.
class Limits:
    low = 0

seen = []
for i in range(4):
    Limits.low = i % 2
    match (i, i * i):
        case (Limits.low, sq):
            seen.append(("low", i, sq))
        case (n, sq) if sq > 4:
            seen.append(("big", n, sq))
        case other:
            seen.append(("other", other))
print(seen)
