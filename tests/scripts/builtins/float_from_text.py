# float() of texts: short runs of ASCII digits (read without the general
# parser) and the neighbouring shapes that must still take the general one.
cases = ["12", "0", "007", "999999999999999", "1000000000000000", "12345678901234567890",
         " 12", "12 ", "1_000", "+5", "-5", "5.", ".5", "1e3", "\u0661\u0662", "12\u00a0", "nan", ""]
for text in cases:
    try:
        print(repr(text), repr(float(text)))
    except ValueError as e:
        print(repr(text), "ValueError:", e)
print(float(b"42"), float(bytearray(b"7")))
