# The evaluator's own error texts.
def show(fn):
    try:
        fn()
    except UnboundLocalError as e:
        print("UnboundLocalError:", e)
    except NameError as e:
        print("NameError:", e)
    except RecursionError as e:
        print("RecursionError:", e)
    except TypeError as e:
        print("TypeError:", e)


def misspelt_builtin():
    prnt("x")


def misspelt_local():
    counter = 1
    return countr


def misspelt_global():
    return misspelt_locl


def far_name():
    return zzqqxx


def unbound_local():
    print(shadowed)
    shadowed = 1


shadowed = "global"


def deleted_twice():
    v = 1
    del v
    del v


def read_after_del():
    v = 1
    del v
    return v


def deep(n):
    return deep(n + 1)


def not_callable():
    n = 3
    n()


def bad_star_star():
    print(**[("a", 1)])


def bad_keywords():
    print(**{1: 2})


def del_undefined():
    global never_defined
    del never_defined


for fn in [misspelt_builtin, misspelt_local, misspelt_global, far_name, unbound_local,
           deleted_twice, read_after_del, lambda: deep(0), not_callable, bad_star_star, bad_keywords,
           del_undefined]:
    show(fn)

# After a RecursionError the interpreter works normally again.
def depth(n):
    return 0 if n == 0 else 1 + depth(n - 1)


print(depth(900))
try:
    depth(2000)
except RecursionError as e:
    print("RecursionError:", e)
print(depth(10))
