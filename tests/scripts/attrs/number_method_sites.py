# One method-call site meeting ints, floats, bools, big ints and int
# subclasses in turn: each receiver gets its own type's method, and a
# value whose method is not its type's (a subclass override) is honoured.
class Count(int):
    def bit_length(self):
        return "own"

    def conjugate(self):
        return "own conj"


def lengths(values):
    return [v.bit_length() for v in values]


def conj(values):
    return [v.conjugate() for v in values]


print(lengths([5, 255, -1, 0, True, False, 2**70, Count(9), 7]))
print(conj([3, 2.5, True, -0.0, 2**64, Count(1), 4]))
print([x.is_integer() for x in [1.0, 2.5, float("inf"), -3.0]])
print([n.to_bytes(2, "big") for n in [1, 258, False]])
print([x.hex() for x in [1.0, 0.5, -2.0]])
for v in [3, 3.5, True]:
    try:
        print(v.nosuch())
    except AttributeError as e:
        print("AttributeError:", e)
