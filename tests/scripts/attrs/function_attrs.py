# Attributes of functions: computed names, own attributes, keyword-only
# defaults, and the errors of missing attributes on built-in values.
def f(a, b=2, *, k=3):
    "doc of f"
    return a + b + k


f.tag = "t"
print(f.tag, f.__name__, f.__qualname__, f.__doc__, f.__defaults__, f.__kwdefaults__)
print(f.__name__ is f.__name__)
print(f(1))

f.__kwdefaults__ = {"k": 10}
print(f.__kwdefaults__, f(1))
f.__kwdefaults__ = None
try:
    f(1)
except TypeError as e:
    print("TypeError:", e)
try:
    f.__kwdefaults__ = [1]
except TypeError as e:
    print("TypeError:", e)

g = lambda: None
print(g.__name__, g.__doc__, g.__defaults__)


def no_doc():
    pass


print(no_doc.__doc__, no_doc.__module__)

for thing in [5, "s", f, None, 2.5]:
    try:
        thing.missing
    except AttributeError as e:
        print("AttributeError:", e)
try:
    (5).real = 1
except AttributeError as e:
    print("AttributeError:", e)
