# Formatted string literals reach the compiler as string literals, calls and
# `+` operations; there is no instruction of their own.
import dis


def f(name, width, items):
    a = f"{name}"
    b = f"hi {name!r:>{width}} and {len(items)=}"
    c = f"{width:.2f}%"
    return a + b + c


dis.dis(f)
