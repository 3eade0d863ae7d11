#!/usr/bin/env python3
"""Writes a deterministic 20,000-line Python module (classes, functions,
comprehensions, strings, f-strings, numbers, comments) for the front-end
benchmarks. Usage: gen.py OUT [LINES]"""
import random
import sys

out = sys.argv[1]
target = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
rng = random.Random(1)
words = ["cell", "sheet", "value", "row", "col", "formula", "cache", "total", "name", "index", "width", "token"]


def ident():
    return rng.choice(words) + "_" + str(rng.randrange(100))


def expr():
    k = rng.randrange(8)
    if k == 0:
        return f"{ident()} + {rng.randrange(1000)} * ({ident()} - 0x{rng.randrange(65536):x})"
    if k == 1:
        return f"[{ident()}[i] for i in range({rng.randrange(50)}) if i % 3 != 0]"
    if k == 2:
        return f"f'{{{ident()}!r:>10}} and {{{ident()}:.{rng.randrange(6)}f}}'"
    if k == 3:
        return f"{{'key_{rng.randrange(99)}': {rng.random():.6g}, \"other\": {rng.randrange(10**12)}}}"
    if k == 4:
        return f"{ident()}.{rng.choice(words)}({ident()}, {rng.randrange(9)}.5e-3, key={ident()})"
    if k == 5:
        return f"'text with \\t escape and \\u00e9 {rng.randrange(99)}'"
    if k == 6:
        return f"lambda a, b=1_000: a ** b // {rng.randrange(1, 9)}"
    return f"not {ident()} and ({ident()} <= {rng.randrange(99)} or {ident()} is None)"


lines = ['"""Generated benchmark module."""', "import os", "from math import sqrt, floor", ""]
while len(lines) < target:
    cls = "Class" + str(len(lines))
    lines.append(f"class {cls}(Base):")
    lines.append(f"    '''Docstring of {cls}.'''")
    lines.append("")
    for m in range(rng.randrange(3, 8)):
        lines.append(f"    def method_{m}(self, {ident()}, *args, **kwargs):")
        lines.append(f"        # comment about step {m}")
        for _ in range(rng.randrange(3, 12)):
            k = rng.randrange(5)
            if k == 0:
                lines.append(f"        if {ident()} > {rng.randrange(100)}:")
                lines.append(f"            {ident()} = {expr()}")
                lines.append("        else:")
                lines.append(f"            {ident()} += {rng.randrange(100)}")
            elif k == 1:
                lines.append(f"        for {ident()} in {expr()}:")
                lines.append(f"            self.{ident()}.append({expr()})")
            elif k == 2:
                lines.append(f"        {ident()} = ({expr()},")
                lines.append(f"                   {expr()})")
            else:
                lines.append(f"        {ident()} = {expr()}")
        lines.append(f"        return {expr()}")
        lines.append("")
with open(out, "w") as f:
    f.write("\n".join(lines[:target]) + "\n")
