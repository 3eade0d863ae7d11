# Argument binding: defaults, *args, keyword-only, **kwargs, star calls.
def f(a, b=2, *args, k=5, **kw):
    return [a, b, args, k, kw]

print(f(1))
print(f(1, 2, 3, k=4, z=9))
print(f(*[7, 8, 9], **{"k": 0, "q": 1}))
print(f(b=3, a=4))

def pos_only(a, /, b):
    return (a, b)

print(pos_only(1, b=2))

# Binding errors, each caught and shown.
cases = [
    lambda: f(),
    lambda: f(1, a=2),
    lambda: pos_only(1, 2, 3),
    lambda: f(1, nope=2) if False else pos_only(a=1, b=2),
    lambda: pos_only(),
]
for case in cases:
    try:
        case()
    except TypeError as e:
        print("TypeError:", e)

# Defaults are evaluated once, at definition time.
def make(acc=[]):
    return acc

print(make() is make())

# Lambdas and functions as values.
apply = lambda fn, *xs: fn(*xs)
print(apply(pos_only, "x", "y"))
print(apply(lambda: "no args"))

# Recursion beyond the limit is a RecursionError, not a crash.
def down(n):
    return down(n)

try:
    down(0)
except RecursionError as e:
    print("RecursionError:", e)
