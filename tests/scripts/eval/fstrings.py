# f-strings: fields, conversions, nesting, adjacent literals, and the
# concatenation chains they become.
name = "korvo"
n = 42
items = [1, "two", 3.5]
print(f"hello {name}!")
print(f"{n} {n + 1} {-n}")
print(f"{name!r} {items!r} {'quoted'!s}")
print(f"{{braces}} {n}{n}")
print(f"nested {f'inner {n}'} done")
print("plain " f"{name} " 'tail')
print(f"{'a' + 'b'}{''}{name}")


def greet(who):
    return f"<{who}>"


print(f"{greet(name)} {greet(f'{n}')}")
print(f"{[x * 2 for x in range(3)]!r}")
# A chain of + keeps the operator's errors and order.
try:
    print("a" + "b" + n + "c")
except TypeError as e:
    print(e)
def mark(v):
    print("eval", v)
    return v


print(mark("x") + mark("y") + mark("z"))
print(1 + 2 + 3.5, [1] + [2] + [3], (1,) + (2,) + ())
