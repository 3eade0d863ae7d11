# Functions made by eval()'d texts, run after eval() returned, while texts
# come and go and new trees reuse the memory of dropped ones. The parameter
# counts vary so that a record of another text would bind the wrong slots.
N = 100000


def params(i):
    return ["a%d_%d" % (k, i) for k in range(i % 6)]


# A parameter that shadows a global: a stale record would read the global.
p = "the global p"
for i in range(N):
    ps = params(i)
    g = eval("lambda y%d: (lambda %s: p)" % (i, ", ".join(ps + ["p"])))(1)
    assert g(*ps, 5) == 5, (i, g(*ps, 5))
print("shadowing ok")
