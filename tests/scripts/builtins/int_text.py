# int() of text: plain digit strings of every length, signs, blanks,
# underscores, other digit scripts, bases, and the texts that fail.
cases = [
    "0", "7", "-7", "+7", "007", "-0", "123456789012345678", "1234567890123456789",
    "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
    "18446744073709551615", "18446744073709551616", "1" * 28, "-" + "9" * 40, "+" + "0" * 30 + "5",
    " 42", "42\n", "\t-42 ", "1_000", "1_000_000_000_000_000_000_000", "\u0663\u0664", " \u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669 ",
    "\u00a012\u2003", "", "-", "+", " ", "1 2", "12a", "1__0", "_1", "1_", "--1", "+-1", "0x10", "1.0", "\u00b2",
]
for text in cases:
    try:
        print(repr(text), int(text))
    except ValueError as e:
        print(repr(text), "ValueError:", e)

for text, base in [("ff", 16), ("0x1F", 16), ("0x1F", 0), ("0o17", 0), ("0", 0), ("z", 36), ("12", 3), ("1" * 30, 2), ("9" * 30, 10), ("-" + "7" * 25, 8)]:
    try:
        print(repr(text), base, int(text, base))
    except ValueError as e:
        print(repr(text), base, "ValueError:", e)

# Round trips of the digit strings decimal arithmetic makes.
n = 3 ** 200
for k in (1, 17, 18, 19, 20, 60, 96):
    s = str(n)[:k]
    print(k, int(s) == int(s.lstrip("0") or "0"), str(int(s)) == s.lstrip("0") or s == "0", int("-" + s) == -int(s))
