# str.format and str.format_map: literal braces, numbering, field-name
# chains, conversions, nested specs and the errors of each.


class Point:
    def __init__(self, x, y):
        self.x = x
        self.y = y


class Box:
    def __init__(self, inner):
        self.inner = inner


class Money:
    def __format__(self, spec):
        return "<" + spec + ">"


class BadStr:
    def __str__(self):
        raise RuntimeError("no str")

    def __repr__(self):
        raise RuntimeError("no repr")


p = Point(3, [10, 20, 30])
cases = [
    # literal braces
    ("{{x}}", (), {}),
    ("a}}b", (), {}),
    ("{{{0}}}", (7,), {}),
    ("a}b", (), {}),
    ("{", (), {}),
    ("{0", (), {}),
    ("x{0:{}", (1, 2), {}),
    ("}", (), {}),
    # automatic and manual numbering
    ("{}-{}", ("a", "b"), {}),
    ("{1}{0}{1}", ("a", "b"), {}),
    ("{0}{}", (1, 2), {}),
    ("{}{0}{}", (1, 2), {}),
    ("{+0}|{00}", ("z",), {}),
    ("{name}={0}", (5,), {"name": "n"}),
    ("{}{}", (1,), {}),
    ("{-1}", (1,), {}),
    ("{2}", (1, 2), {}),
    ("{name}", (), {}),
    ("{99999999999999999999}", (), {}),
    # attribute and index chains
    ("{0.x}", (p,), {}),
    ("{0.y[1]}", (p,), {}),
    ("{0[1]}", ("abc",), {}),
    ("{0[-1]}", ([1, 2, 3],), {}),
    ("{0[key]}", ({"key": "v"},), {}),
    ("{0[]}", ({"": "empty"},), {}),
    ("{0[0][1]}", ([[1, 2]],), {}),
    ("{b.inner.y[2]}", (), {"b": Box(p)}),
    ("{0.real}", (5,), {}),
    ("{0.nope}", (5,), {}),
    ("{0[1]x}", ("abc",), {}),
    ("{0[1}", ("abc",), {}),
    ("{0[a:b]}", ({"a": 1},), {}),
    ("{0[9]}", ([1],), {}),
    ("{0[k]}", ({},), {}),
    # conversions
    ("{!r}", ("a",), {}),
    ("{!a}", ("\u00e9",), {}),
    ("{0!x}", (5,), {}),
    ("{0!rs}", ("q",), {}),
    ("{0!}", (), {"0!": "bang"}),
    ("{0!s:>5}", (12,), {}),
    ("{0!r:^9}", ("ab",), {}),
    ("[{0!r}] [{0!s}]", (BadStr(),), {}),
    # specs, nested specs and __format__
    ("{:{}}", (3.14159, ".2f"), {}),
    ("{0:{1}}", (5, 3), {}),
    ("{0:>{1}}", ("a", 4), {}),
    ("{0:{1.x}}", (1, 2), {}),
    ("{0:{}}", (1,), {}),
    ("{0:{x}", (1,), {}),
    ("{:{}}{}", ("a", 3, "b"), {}),
    ("{0:{fill}{align}{width}}", ("mid",), {"fill": "*", "align": "^", "width": 9}),
    ("{:{}.{}f}", (2.71828, 8, 3), {}),
    ("{0:,}|{0:_x}|{0:#o}", (1234567,), {}),
    ("{0:%}|{0:.1e}", (0.25,), {}),
    ("{0:spec!}", (Money(),), {}),
    ("{0:d}", ("s",), {}),
    ("{0:q}", (1.5j,), {}),
    ("{0:x<}", ("a",), {}),
]
for tpl, args, kwargs in cases:
    try:
        print(repr(tpl), "->", repr(tpl.format(*args, **kwargs)))
    except Exception as e:
        print(repr(tpl), "->", type(e).__name__, e)

# Keywords, and the same name given twice through ** and a keyword.
print("{a}{b}".format(b=2, **{"a": 1}))
print("{x:{w}}|".format(x="k", w=4))
print("{a}".format_map({"a": "keywords ignored"}, x=1))

# format_map: a dict, a dict subclass with __missing__, a user mapping.


class Defaulting(dict):
    def __missing__(self, key):
        return key * 2


class Lookup:
    def __getitem__(self, key):
        return "<" + key + ">"


maps = [
    ("{name}", {"name": 1}),
    ("{name} {other}", Defaulting({"name": "n"})),
    ("{a}-{b:>4}", Lookup()),
    ("{name}", {}),
    ("{0}", {"0": "zero"}),
    ("{}", {}),
]
for tpl, m in maps:
    try:
        print(repr(tpl), "->", repr(tpl.format_map(m)))
    except Exception as e:
        print(repr(tpl), "->", type(e).__name__, e)

for bad in [(), ({}, {}), ([1],), (5,), ("s",)]:
    try:
        print("{a}".format_map(*bad))
    except Exception as e:
        print(type(e).__name__, e)

# The __format__ of built-in values and templates of str subclasses.


class S(str):
    pass


print((255).__format__("#x"), "ab".__format__(">4"), S("{}!").format(1), S("%s!") % 1)

# Bare "{}" and "{N}" fields: each value's own __format__ with an empty
# spec, the counter advancing only past fields it served.


class Tagged:
    def __format__(self, spec):
        return "T<" + spec + ">"


for tpl, args in [("{}|{}|{}", (Tagged(), 2**70, None)), ("{1}{0}{1}", ("a", -7)),
                  ("{00}{01}", (True, 1.5)), ("{}", ()), ("{2}", (1, 2)), ("x{}y{}z", ("é", ""))]:
    try:
        print(repr(tpl), "->", repr(tpl.format(*args)))
    except Exception as e:
        print(repr(tpl), "->", type(e).__name__, e)
