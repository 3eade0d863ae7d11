# int methods: bit measures of small, int64-edge and big numbers, the
# receiver-returning methods, and to_bytes in every argument form.
def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)


print("-- bit_length / bit_count")
for n in [0, 1, -1, 5, -5, 255, -255, 256, 2**62, 2**63 - 1, -2**63, 2**63,
          -2**63 - 1, 2**64 - 1, 2**64, 2**100, -2**100, 2**100 - 1, -(2**100 - 1),
          True, False]:
    print(n, n.bit_length(), n.bit_count())

print("-- the receiver comes back")
for n in [7, -7, 0, 2**100, -2**70]:
    ratio = n.as_integer_ratio()
    print(n, ratio, ratio[0] is n, n.conjugate() is n)
print(True.as_integer_ratio(), type(True.as_integer_ratio()[0]).__name__)
print(True.conjugate(), type(True.conjugate()).__name__, False.conjugate())

print("-- to_bytes")
cases = [
    (1024, (2, "big")), (1024, (2, "little")), (255, ()), (1024, ()), (0, (0,)),
    (0, ()), (5, (0,)), (256, (2, "big")), (65535, (2, "little")), (65536, (2, "big")),
    (-1, (2, "big", True)), (-1, (2,)), (-1, (2, "big", False)), (-128, (1, "big", True)),
    (-129, (1, "big", True)), (127, (1, "big", True)), (128, (1, "big", True)),
    (-200, (1, "big", True)), (-257, (1, "big", True)), (0, (0, "big", True)),
    (-1, (0, "little", True)), (-256, (2, "little", True)), (-32768, (2, "big", True)),
    (2**63 - 1, (8, "big", True)), (2**63, (8, "big", True)), (2**63, (8, "big")),
    (-2**63, (8, "big", True)), (-2**63, (8, "little", True)), (-2**63 - 1, (8, "big", True)),
    (-2**63 - 1, (9, "big", True)), (2**64, (9, "little")), (2**64, (8, "big")),
    (2**64 - 1, (8, "big")), (2**100, (13, "big")), (2**100, (12, "big")),
    (-2**100, (13, "little", True)), (-2**103, (13, "big", True)),
    (-2**103 - 1, (13, "big", True)), (2**103, (13, "big", True)), (2**103, (13, "big")),
    (-2**100, (13, "big")), (2**100 + 5, (20, "little")), (-(2**100 + 5), (20, "big", True)),
    (True, ()), (False, (3, "little")), (True, (2, "little", True)),
]
for n, args in cases:
    show(f"{n}.to_bytes{args}", lambda: n.to_bytes(*args))

print("-- to_bytes argument forms")


class Falsy:
    def __bool__(self):
        raise ValueError("no truth")

    def __repr__(self):
        return "Falsy()"


forms = [
    (1, (2, "LITTLE")), (1, (2, "")), (1, (2, "Big")), (1, (2, None)), (1, (2, b"little")),
    (1, (1.5,)), (0, (1.5,)), (1, (True,)), (1, (False,)), (0, (2**64,)), (1, (2**64,)),
    (1, ("2",)), (1, (None,)), (1, (-1,)), (-1, (-1,)), (-1, (-1, "big", True)),
    (1, (1, "big", True, 4)), (-1, (1, "big", [])), (-1, (1, "big", "x")),
    (-1, (1, "big", Falsy())), (-1, (1, "big", 0.0)),
]
for n, args in forms:
    show(f"{n}.to_bytes{args!r}", lambda: n.to_bytes(*args))
show("length, byteorder by keyword", lambda: (1).to_bytes(length=2, byteorder="little"))
show("keywords in any order", lambda: (258).to_bytes(byteorder="little", length=2))
show("byteorder keyword alone", lambda: (1).to_bytes(byteorder="little"))
show("signed keyword alone", lambda: (1).to_bytes(2, signed=True))
show("all three keywords", lambda: (-2).to_bytes(signed=True, length=2, byteorder="big"))
show("unknown keyword", lambda: (1).to_bytes(2, order="big"))
show("unbound", lambda: int.to_bytes(513, 2, "little"))
for length in [2**31 + 1, 2**62, 2**63 - 1]:
    try:
        (0).to_bytes(length)
    except MemoryError:
        print("too long for memory:", length)

print("-- arguments of the other methods are ignored")
print((5).bit_length(1, 2), (5).bit_count("x"), (5).is_integer(None), (2**80).is_integer(),
      (0).is_integer(), True.is_integer(), (5).as_integer_ratio(1), (5).conjugate(1, 2, 3))

# Through the bool type object the int methods work on bools only.
print(bool.bit_length(True), bool.to_bytes(True, 1, "big"), int.bit_length(True))
try:
    bool.bit_length(5)
except TypeError as e:
    print(type(e).__name__, e)
