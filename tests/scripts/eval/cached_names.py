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

# A builtin type and type test read in a loop, shadowed by globals after
# the first calls, then un-shadowed.
def kind(v):
    return type(v).__name__, isinstance(v, int), min(v, 9)

kinds = []
for i in range(4):
    if i == 1:
        type = lambda v: bool
        isinstance = lambda v, c: "shadowed"
    if i == 3:
        del type, isinstance
    kinds.append(kind(i))
print(kinds)

# A name a script added to the builtins module, rebound there: every read
# sees the latest binding, also a builtin function put there.
import builtins
class First: pass
class Second: pass
def added():
    return Added.__name__
builtins.Added = First
names = [added()]
builtins.Added = Second
names.append(added())
builtins.Added = len
names.append(added())
print(names)

# exec code with builtins of its own, and with globals that gain and lose
# a builtin's name after the first call.
own = {"__builtins__": {"len": lambda x: "own len"}}
exec("def measure():\n    return len('ab')\n", own)
plain = {}
exec("def measure():\n    return len('ab')\n", plain)
seen = [own["measure"](), plain["measure"]()]
plain["len"] = lambda x: "exec global"
seen.append(plain["measure"]())
del plain["len"]
seen.append(plain["measure"]())
print(seen)

# A misspelt builtin keeps its suggestion on every call.
def misspelt():
    return lenn("x")

for _ in range(2):
    try:
        misspelt()
    except NameError as e:
        print(e)
