# Functions made by eval()'d texts, run after eval() returned, while texts
# come and go and new trees reuse the memory of dropped ones. The parameter
# counts vary so that a record of another text would bind the wrong slots.
N = 100000


def params(i):
    return ["a%d_%d" % (k, i) for k in range(i % 6)]


# An inner lambda made after eval() returned, its text already dropped.
for i in range(N):
    ps = params(i)
    head = ", ".join(ps + ["d=%d" % i])
    body = " + ".join(["d"] + ps)
    f = eval("lambda %s: lambda: %s" % (head, body))
    assert f(*range(1, len(ps) + 1))() == i + sum(range(1, len(ps) + 1)), i
print("inner lambdas ok")
