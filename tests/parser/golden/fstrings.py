name = "x"
msg = f"{name=} {value=:>10} {value = !s}"
cell = f"{row!r:>{width}.{prec}f} and {{literal}} {a, b}"
mixed = "{" f"{name}" '}'
both = f'{a != b}{a == b}'
