# Fixed-point fields of floats: the exact binary value rounded, ties to
# even, across places 0 to 19 (the short path covers up to 18 places and
# values below 1e18, the library the rest), through format(), %, and
# str.format. The whole text is summed into one number; the ties are shown.
vals = [0.0, 0.5, 1.5, 2.5, 0.125, 0.375, 2.675, 1.005, 0.045, 1e-7, 5e-324, 2.2250738585072014e-308,
        123.456, 999.995, 9.995, 0.0049999999999999996, 1e15, 123456789012.345, 4503599627370496.5,
        9007199254740993.0, 1e17, 9.999999999999999e17, 1e18, 3.0e18, 1/3, 2/3, 1e-19, 5e-19]
vals += [i * 0.01 for i in range(0, 3000, 7)] + [i / 7 for i in range(-400, 400, 3)] + [(i + 0.5) / 2**k for i in range(50) for k in (1, 3, 10, 30)]
out = []
for v in vals:
    for p in (0, 1, 2, 3, 6, 10, 17, 18, 19):
        out.append(format(v, ".%df" % p))
        out.append(format(-v, "12.%df" % p))
    out.append("%.2f|%8.3f|%-9.0f" % (v, v, v))
    out.append("{:.4f}".format(v))
    out.append(format(v, ",.2f"))
text = "\n".join(out)
h = 0
for c in text:
    h = (h * 131 + ord(c)) % 2305843009213693951
print(len(out), len(text), h)
print(out[:120:3])
