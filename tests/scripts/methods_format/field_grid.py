# Every common field shape (fill, alignment, sign, zero, width, precision)
# over ints, floats and strs, through an f-string field inside text, a lone
# field, str.format and %: the short paths must write what the general
# formatter writes. Run inside a function (compiled code) and at module
# level (the tree walker).
values = [0, 7, -7, 12345, -2**63, 2**63, True, False, 0.0, -0.0, 2.5, -1234.5678,
          1e300, -1e-7, float("inf"), float("nan"), "", "ab", "héllo", "日本"]
specs = ["", "d", "5", "<6", ">6", "^7", "=8", "*^9", "_<5", "+", " ", "+6", " 7", "05", "-08",
         "010", ".2f", "10.2f", ">10.2f", "<10.3f", "^12.1f", "+.0f", " 9.4f", "08.2f", "=+10.2f",
         "F", ".3F", ">10", "x^10", ".40f", "300.2f", "257", "é^9", ",", "#5"]
# Signs, zero padding and grouping are numeric only.
text_specs = [s for s in specs if not any(c in s for c in "+ -0,#")] + ["s", "<10s", "010"]


def main():
    for v in values:
        row = []
        for spec in text_specs if isinstance(v, str) else specs:
            try:
                lone = format(v, spec)
            except (ValueError, TypeError, OverflowError) as e:
                lone = type(e).__name__
            try:
                inside = f"[{v:{spec}}|{v!r:>3}]"
            except (ValueError, TypeError, OverflowError) as e:
                inside = type(e).__name__
            try:
                method = ("<{:" + spec + "}>").format(v)
            except (ValueError, TypeError, OverflowError) as e:
                method = type(e).__name__
            assert inside == ("[" + lone + "|" + format(repr(v), ">3") + "]") or inside == lone, (v, spec, inside, lone)
            assert method == "<" + lone + ">" or method == lone, (v, spec, method, lone)
            row.append(lone)
        print(repr(v), row)

    # % formatting of the same kinds.
    for v in [7, -7, 2.5, -0.0, "ab"]:
        for fmt in ["%5d", "%-6d", "%+d", "%05d", "%8.2f", "%-9.3f", "%s|", "%6s", "%-6s"]:
            try:
                print(repr(fmt % v), end=" ")
            except (TypeError, ValueError):
                print("error", end=" ")
        print()

    # A field whose __format__ raises leaves no part of the text behind, and a
    # field after a non-str operand goes through the + protocol.
    class Bad:
        def __format__(self, spec):
            raise ValueError("no " + spec)

    try:
        print(f"a{1}b{Bad():x}c")
    except ValueError as e:
        print("ValueError", e)

    class Text:
        def __format__(self, spec):
            return "<" + spec + ">"

    print(f"{Text():abc}{Text()}-{3:>{2 + 2}}-{'x':{'^'}{5}}")


print(f"[{7:>4}|{2.5:08.2f}|{'ab':^6}|{-3:=+5}]")
main()
