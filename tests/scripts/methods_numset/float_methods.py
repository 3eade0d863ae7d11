# float and complex methods: integrality, exact ratios, the hexadecimal text
# (normal, subnormal, signed zeros, the special values) and conjugates.
def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)


inf = float("inf")
nan = float("nan")
values = [0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 2.5, -2.5, 8.0, 0.1, -0.1, 3.141592653589793,
          1e300, -1e300, 1e16, 2.0**52 - 0.5, 2.0**53, 2.0**1023, 1.7976931348623157e308,
          2.2250738585072014e-308, 2.225073858507201e-308, 1e-310, -1e-310, 5e-324, -5e-324,
          inf, -inf, nan]

print("-- is_integer")
for x in values:
    print(repr(x), x.is_integer())

print("-- as_integer_ratio")
for x in values:
    show(repr(x), lambda: x.as_integer_ratio())
for x in [0.1, -2.5, 1e300, 5e-324, 1.7976931348623157e308]:
    n, d = x.as_integer_ratio()
    print(repr(x), n / d == x, type(n).__name__, type(d).__name__)

print("-- hex")
for x in values:
    print(repr(x), x.hex())

print("-- conjugate")
for x in [1.5, -0.0, inf]:
    print(repr(x), repr(x.conjugate()), x.conjugate() is x)
for z in [1 + 2j, 1 + 0j, -2.5j, 0j, complex(3, inf), complex(-1, -4)]:
    print(repr(z), repr(z.conjugate()), repr(z.conjugate().imag))

print("-- arguments are ignored")
print((2.5).hex(1), (2.0).is_integer(1, 2), (0.75).as_integer_ratio(None), (1.5).conjugate(0),
      (1 + 1j).conjugate(2, 3))

print("-- the numbers' method names")
print(dir(7))
print(dir(True) == dir(7), dir(2**70) == dir(7))
print(dir(1.5))
print(dir(1j))
