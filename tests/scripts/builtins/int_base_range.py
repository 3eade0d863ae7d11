# int(text, base): every base outside 2..36 (other than 0) is refused with
# the same ValueError, however large; a base that is not an integer is a
# TypeError.
cases = [("43", 2**100), ("43", -2**100), ("43", 2**63), ("43", 1), ("43", 37), ("43", -909),
         ("43", 0), ("43", 36), ("43", True), ("z", 36), ("43", 5.0), ("43", "8")]
for text, base in cases:
    shown = base
    if isinstance(base, int) and abs(base) > 10**6:
        shown = "huge" if base > 0 else "-huge"
    try:
        print(repr(text), repr(shown), "->", int(text, base))
    except Exception as e:
        print(repr(text), repr(shown), "!!", type(e).__name__ + ":", e)
