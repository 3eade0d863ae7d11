# Calls `module.name(...)` and reads `module.name` from one site each, while
# the module's namespace changes under them: a rebinding from outside and
# from the module's own code, a deletion, a name added back, a site that
# sees two modules in turn, and a standard module's function replaced and
# restored.
import math
import cached_modcall_a as a
import cached_modcall_b as b


def call(m):
    try:
        return m.f()
    except AttributeError as e:
        return "AttributeError: %s" % e


def read(m):
    try:
        return m.f
    except AttributeError as e:
        text = "AttributeError: %s" % e
        return lambda: text


out = []
for i in range(8):
    if i == 1:
        a.f = lambda: "a.f replaced from outside"
    if i == 2:
        a.rebind()
    if i == 3:
        a.drop()
    if i == 4:
        setattr(a, "f", lambda: "a.f set back")
    out.append(call(a))
    out.append(call(b) if i % 2 else read(b)())
print("\n".join(out))

# One site, two modules in turn.
print([call(m) for m in (a, b, a, b)])

b.drop()
print(call(b), read(b)())
b.f = lambda: "b.f again"
print(call(b), read(b)())


def root(x):
    return math.sqrt(x)


real = math.sqrt
print(root(16))
math.sqrt = lambda x: "patched %s" % x
print(root(16))
math.sqrt = real
print(root(16), math.pi > 3)
