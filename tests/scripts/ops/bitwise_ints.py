# &, | and ^ over ints of every sign and size inside a function (the
# compiled path), beside the operand kinds that keep their own rules.
def table():
    values = [0, 1, -1, 15, -16, 2**62, -(2**63), 2**63 - 1, 2**64 + 5, -(2**70)]
    for x in values:
        for y in values:
            print(x & y, x | y, x ^ y)


def others():
    print(True & False, True | False, True ^ True, type(True & True).__name__)
    print(True & 3, 6 | False)
    print({1, 2} & {2, 3}, {1} | {2}, {1, 2} ^ {2})
    for a, b in [("a", 1), (1, None)]:
        try:
            print(a & b)
        except TypeError as e:
            print("TypeError:", e)


table()
others()
