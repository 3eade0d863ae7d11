# string.Formatter: the pieces parse gives, fields with attributes, items,
# nested specs and numbering, its errors, and a subclass overriding steps.
import string
P = string.Formatter()
for s in ["a}}b", "a{{b", "x{0!r:>{w}}y{}", "{a.b[0]}{c[x:y]}", "{:{}}", "", "{}", "{0!s}", "{!}", "{0!rr}", "a{", "a}", "{0", "{0:", "{[}", "{0[}", "{ }", "{0!r", "{0!"]:
    try:
        print(repr(s), list(P.parse(s)))
    except ValueError as e:
        print(repr(s), "ValueError", e)
class O:
    b = [7]
for fmt, args, kw in [("{0}-{x}", (1,), {"x": 2}), ("{a.b[0]:>4}|{0[1]}", ("xy",), {"a": O()}), ("{:{}}", ("ab", 5), {}), ("{0}{}", (1, 2), {}), ("{}{0}", (1, 2), {}), ("{:{:{}}}", (1, 2, 3), {}), ("{x!r:^9}", (), {"x": "s"}), ("{0[a}", ({},), {}), ("{0.}", (1,), {}), ("{0[0]x}", ([1],), {})]:
    try:
        print(repr(fmt), repr(P.format(fmt, *args, **kw)))
    except (ValueError, KeyError, IndexError) as e:
        print(repr(fmt), type(e).__name__, e)
class Upper(string.Formatter):
    def format_field(self, value, spec):
        return super().format_field(value, spec).upper()
    def get_value(self, key, args, kwargs):
        return kwargs.get(key, "?") if isinstance(key, str) else args[key]
print(Upper().format("{0} {x:>5} {missing}", "ab", x="cd"))
