# The attributes of builtin functions and methods that wrapping and
# introspection code reads: present ones answer, absent ones raise
# AttributeError (functools.wraps copies what is there).
import functools
import inspect

items = [3, 1]
CASES = [
    ("len", len, ("__name__", "__module__", "__func__", "__wrapped__", "__code__", "__defaults__")),
    ("print", print, ("__name__", "__module__", "__func__", "__dict__")),
    ("items.append", items.append, ("__name__", "__func__", "__code__", "__wrapped__")),
    ("'a'.upper", "a".upper, ("__name__", "__func__", "__defaults__")),
    ("dict.fromkeys", dict.fromkeys, ("__name__", "__func__")),
]
for label, fn, names in CASES:
    shown = []
    for n in names:
        try:
            shown.append("%s=%r" % (n, getattr(fn, n)))
        except AttributeError:
            shown.append("%s missing" % n)
    print(label, "|", ", ".join(shown), "| has __doc__:", hasattr(fn, "__doc__"))

print(items.append.__self__ is items, "a".upper.__self__, (5).bit_length.__self__)
print(callable(len), inspect.isbuiltin(len), inspect.isfunction(len), inspect.isroutine(items.append))


@functools.wraps(len)
def counted(obj):
    return len(obj)


print(counted.__name__, counted.__module__, counted.__wrapped__ is len, counted([1, 2]))


def shout(fn):
    @functools.wraps(fn)
    def inner(*args):
        return str(fn(*args)).upper()
    return inner


loud_hex = shout(hex)
print(loud_hex(255), loud_hex.__name__, loud_hex.__wrapped__ is hex)
