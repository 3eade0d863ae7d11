# Whether a def is a generator depends on where its yields sit: its own
# scope makes it one (however deep in an expression, an f-string field
# included); a nested def's, a lambda's or a generator expression's does not.
import inspect


def in_fstring():
    x = f"<{(yield 1)}>"
    return x


def in_fstring_spec():
    return f"{3.14159:.{(yield 2)}f}"


def in_call_arg():
    print("got", (yield "a"))


def in_with_item():
    class C:
        def __enter__(self):
            return self

        def __exit__(self, *a):
            return False

    with C() if (yield "w") else C():
        pass


def in_lambda_default():
    f = lambda v=(yield "d"): v
    return f()


def in_nested_default():
    def g(v=(yield "n")):
        return v
    return g()


def nested_only():
    def g():
        yield 1
    return g


def lambda_only():
    return lambda: (yield 5)


def genexp_only():
    return list(i * 2 for i in range(3))


def in_comp_first_iter():
    return [i for i in (yield [1, 2])]


def in_while_cond():
    n = 0
    while (yield n) is not None:
        n += 1


def after_return():
    return 1
    yield


def yield_from():
    r = yield from range(2)
    return r


def plain():
    return "plain"


CASES = [in_fstring, in_fstring_spec, in_call_arg, in_with_item, in_lambda_default,
         in_nested_default, nested_only, lambda_only, genexp_only, in_comp_first_iter,
         in_while_cond, after_return, yield_from, plain]

for fn in CASES:
    print(fn.__name__, inspect.isgeneratorfunction(fn))

# Run the ones whose first value and reply show the paused expression resumes.
for fn, reply in [(in_fstring, "x"), (in_fstring_spec, 2), (in_call_arg, "b"), (in_lambda_default, 7),
                  (in_nested_default, 8), (in_comp_first_iter, [3, 4])]:
    g = fn()
    first = next(g)
    try:
        g.send(reply)
    except StopIteration as stop:
        print(fn.__name__, first, stop.value)
    else:
        print(fn.__name__, first, "did not stop")

g = in_with_item()
print(next(g))
try:
    g.send(True)
except StopIteration:
    print("with done")
print(nested_only()().__next__(), next(lambda_only()()), genexp_only(), list(after_return()), list(yield_from()))
print(next(in_while_cond()))
print(plain())
