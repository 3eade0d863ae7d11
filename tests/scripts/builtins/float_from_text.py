# float() of texts: plain ASCII decimals (read in place) and the neighbouring
# shapes that must still take the general reader, with its errors. This
# dialect reads hexadecimal floats and refuses a signed nan, and its error
# quotes the text as given.
cases = ["12", "0", "007", "999999999999999", "1000000000000000", "12345678901234567890",
         " 12", "12 ", "1_000", "+5", "-5", "5.", ".5", "1e3", "\u0661\u0662", "12\u00a0", "nan", "",
         "0.1", "-0.0", "123.456", "1.e5", "+1.5E+3", ".5e-3", "1e-5", "9007199254740993",
         "2.2250738585072014e-308", "4.9e-324", "1.7976931348623157e308", "1e400", "-1e-400",
         "+-1", "-+1", "--1", "1-2", "1e", "1e+", "e5", ".", "-", "+", "1..2", "1e5.5",
         "-nan", "+NaN", "-Infinity", "+inf", "infinit", "0x1p3", "0x10", "1_000.000_1e1_0", "1__0",
         "a'b", "\uff11.\uff15", "\t-2.5\n"]
for text in cases:
    try:
        print(repr(text), repr(float(text)))
    except ValueError as e:
        print(repr(text), "ValueError:", e)
print(float(b"42"), float(bytearray(b"7")), float(b" 1.25e1 "))
for bad in [b"x'y", bytearray(b"1e")]:
    try:
        float(bad)
    except ValueError as e:
        print("ValueError:", e)
# The same reader behind complex() and float.fromhex().
for text in ["-nan", "0x1p3", "1.5-2j", "inf+nanj"]:
    try:
        print(repr(text), repr(complex(text)))
    except ValueError as e:
        print(repr(text), "ValueError:", e)
for text in ["-nan", "0x1p3", "1.8p1", "-0X1.8P+1"]:
    try:
        print(repr(text), repr(float.fromhex(text)))
    except ValueError as e:
        print(repr(text), "ValueError:", e)
