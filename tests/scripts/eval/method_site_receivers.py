# One method call site, then one global read, meeting receivers and
# bindings that change under them: every call does what the first call's
# cache would not know.


class Up(str):
    def upper(self):
        return "Up.upper"


class Plain(str):
    pass


class Tagged:
    def upper(self):
        return "Tagged.upper"


class Deps(set):
    rngs = ()


class Bad:
    def upper(self):
        raise ValueError("upper failed")


def upper_of(x):
    return x.upper()


out = []
for x in ["ab", Plain("cd"), Up("ef"), Tagged(), "gh", b"ij", bytearray(b"kl"), Bad(), 5, "mn"]:
    try:
        out.append(upper_of(x))
    except (AttributeError, ValueError) as e:
        out.append(type(e).__name__ + ": " + str(e))
print(out)


# Numbers at one site: ints, floats, bools (their methods read them as ints),
# big ints and an int subclass.
class MyInt(int):
    def bit_length(self):
        return -1


def bits(x):
    return x.bit_length()


print([bits(v) for v in (1, 255, True, False, 2**70, MyInt(8), -7)])


def integral(x):
    return x.is_integer()


res = []
for v in (1.0, 1.5, "3", -0.0, float("inf")):
    try:
        res.append(integral(v))
    except (AttributeError, OverflowError) as e:
        res.append(type(e).__name__)
print(res)


# A set subclass's add, then the class gains its own add, then an instance
# field of the name: the site sees each.
def put(s, v):
    s.add(v)
    return sorted(s)


d = Deps()
steps = [put(d, "A1"), put(d, "B2")]
Deps.add = lambda self, v: set.add(self, v + "!")
steps.append(put(d, "C3"))
del Deps.add
steps.append(put(d, "D4"))
d.__dict__["add"] = lambda v: None
steps.append(put(d, "E5"))
print(steps, type(d).__name__, d.rngs)


# An argument that raises after the receiver was evaluated, then the same
# site working again; a method that raises.
def get_from(m, key):
    return m.get(key(), "none")


def boom():
    raise KeyError("boom")


m = {"a": 1}
log = [get_from(m, lambda: "a")]
try:
    get_from(m, boom)
except KeyError as e:
    log.append("KeyError " + str(e))
log.append(get_from(m, lambda: "z"))
try:
    get_from(m, lambda: [])
except TypeError as e:
    log.append(type(e).__name__)
log.append(get_from({"z": 2}, lambda: "z"))
print(log)


# A dict subclass overriding get, then a plain dict, at one site.
class Loud(dict):
    def get(self, k, default=None):
        return "Loud:" + str(dict.get(self, k, default))


print([get_from(x, lambda: "a") for x in ({"a": 1}, Loud(a=2), {"b": 3}, Loud())])


# A global read from a nested function (more than one namespace walked)
# and from a top-level one, while the global is rebound, deleted and
# shadowed by a builtin's name.
level = "first"


def outer():
    def inner():
        return level, len("abc")
    return inner


inner = outer()


def top():
    return level, len("abc")


seen = []
for i in range(5):
    if i == 1:
        level = "second"
    if i == 2:
        del level
    if i == 3:
        level = "third"
        len = lambda s: "shadow"
    if i == 4:
        del len
    for fn in (inner, top):
        try:
            seen.append(fn())
        except NameError as e:
            seen.append(str(e))
print(seen)
