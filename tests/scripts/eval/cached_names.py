# Name reads the evaluator caches: every change to a namespace is seen by
# the next read of the same expression.

# A global rebound and deleted inside a loop.
g = 0
def read_g():
    return g

seen = []
for i in range(6):
    if i == 2:
        g = "two"
    if i == 4:
        del g
    try:
        seen.append(read_g())
    except NameError as e:
        seen.append(str(e))
print(seen)

# A builtin shadowed at module level, then un-shadowed.
def size(x):
    return len(x)

out = []
for i in range(4):
    if i == 1:
        len = lambda x: -1
    if i == 3:
        del len
    out.append(size("abc"))
print(out)

# The same read at module level: a global appears, then goes.
vals = []
for i in range(4):
    if i == 1:
        abs = str
    if i == 2:
        del abs
    vals.append(abs(-5))
print(vals)

# A global first missing, then defined: NameError, then the value.
def later():
    return not_yet

res = []
for i in range(3):
    try:
        res.append(later())
    except NameError:
        res.append("missing")
    not_yet = i
print(res)

# A closure's free name found in the enclosing call, then the global one
# after the enclosing binding goes.
def outer():
    def inner():
        return v
    return inner

v = "global"
f = outer()
print(f(), f())

# Names of exec() code run in one dict, then in another.
code = "def probe():\n    return k\n"
for k_value in (1, 2):
    ns = {"k": k_value}
    exec(code, ns)
    print(ns["probe"]())

# A class body reads a global, shadows it, and reads its own binding.
z = "module"
class C:
    first = z
    z = "class"
    second = z
print(C.first, C.second, z)
