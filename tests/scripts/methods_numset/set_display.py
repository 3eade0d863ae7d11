# Set displays inside a function body (the compiled path): items are all
# evaluated, left to right, before the set is made; the first of equal
# items stays; an unhashable item raises TypeError.
def trace(log, v):
    log.append(v)
    return v


def displays():
    log = []
    s = {trace(log, 1), trace(log, True), trace(log, 1.0), trace(log, "a")}
    print(sorted(map(repr, s)), log)
    print(type({1}).__name__, len({1, 1, 1}), {()} == {()})
    q = "Sheet1!A1"
    r = {q}
    r.add("x")
    print(sorted(r))
    try:
        {1, [2]}
    except TypeError as e:
        print("TypeError")
    log = []
    try:
        {trace(log, 1), trace(log, {}), trace(log, 3)}
    except TypeError as e:
        print("TypeError", log)
    print({*[1, 2], 3} == {1, 2, 3})


displays()
