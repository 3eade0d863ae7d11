# `del NAME` removes the name only from the namespace that owns it.
x = 1


def outer():
    y = 2

    def inner():
        nonlocal y
        del y

    inner()
    try:
        print(y)
    except NameError as e:
        print("outer:", e)


outer()

g = 5


def h():
    global g
    del g


h()
try:
    print(g)
except NameError as e:
    print("global:", e)


def local_only():
    x = 3
    del x
    try:
        del x
    except NameError as e:
        print("twice:", e)


local_only()
print("module x is still", x)
