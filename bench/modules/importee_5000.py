"""A generated module of 5,000 lines: functions, classes and constants,
for timing an import (parse, scope check, module body)."""

CONST_0 = 0 * 3 + 1
NAMES_0 = ["a0", "b0", "c0"]

def func_0(x, y=2, *args, scale=1.5, **kw):
    """Function number 0."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape0:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape0({self.size}) with {self.sides} sides"


CONST_1 = 1 * 3 + 1
NAMES_1 = ["a1", "b1", "c1"]

def func_1(x, y=2, *args, scale=1.5, **kw):
    """Function number 1."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape1:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape1({self.size}) with {self.sides} sides"


CONST_2 = 2 * 3 + 1
NAMES_2 = ["a2", "b2", "c2"]

def func_2(x, y=2, *args, scale=1.5, **kw):
    """Function number 2."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape2:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape2({self.size}) with {self.sides} sides"


CONST_3 = 3 * 3 + 1
NAMES_3 = ["a3", "b3", "c3"]

def func_3(x, y=2, *args, scale=1.5, **kw):
    """Function number 3."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape3:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape3({self.size}) with {self.sides} sides"


CONST_4 = 4 * 3 + 1
NAMES_4 = ["a4", "b4", "c4"]

def func_4(x, y=2, *args, scale=1.5, **kw):
    """Function number 4."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape4:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape4({self.size}) with {self.sides} sides"


CONST_5 = 5 * 3 + 1
NAMES_5 = ["a5", "b5", "c5"]

def func_5(x, y=2, *args, scale=1.5, **kw):
    """Function number 5."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape5:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape5({self.size}) with {self.sides} sides"


CONST_6 = 6 * 3 + 1
NAMES_6 = ["a6", "b6", "c6"]

def func_6(x, y=2, *args, scale=1.5, **kw):
    """Function number 6."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape6:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape6({self.size}) with {self.sides} sides"


CONST_7 = 7 * 3 + 1
NAMES_7 = ["a7", "b7", "c7"]

def func_7(x, y=2, *args, scale=1.5, **kw):
    """Function number 7."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape7:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape7({self.size}) with {self.sides} sides"


CONST_8 = 8 * 3 + 1
NAMES_8 = ["a8", "b8", "c8"]

def func_8(x, y=2, *args, scale=1.5, **kw):
    """Function number 8."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape8:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape8({self.size}) with {self.sides} sides"


CONST_9 = 9 * 3 + 1
NAMES_9 = ["a9", "b9", "c9"]

def func_9(x, y=2, *args, scale=1.5, **kw):
    """Function number 9."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape9:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape9({self.size}) with {self.sides} sides"


CONST_10 = 10 * 3 + 1
NAMES_10 = ["a10", "b10", "c10"]

def func_10(x, y=2, *args, scale=1.5, **kw):
    """Function number 10."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape10:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape10({self.size}) with {self.sides} sides"


CONST_11 = 11 * 3 + 1
NAMES_11 = ["a11", "b11", "c11"]

def func_11(x, y=2, *args, scale=1.5, **kw):
    """Function number 11."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape11:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape11({self.size}) with {self.sides} sides"


CONST_12 = 12 * 3 + 1
NAMES_12 = ["a12", "b12", "c12"]

def func_12(x, y=2, *args, scale=1.5, **kw):
    """Function number 12."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape12:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape12({self.size}) with {self.sides} sides"


CONST_13 = 13 * 3 + 1
NAMES_13 = ["a13", "b13", "c13"]

def func_13(x, y=2, *args, scale=1.5, **kw):
    """Function number 13."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape13:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape13({self.size}) with {self.sides} sides"


CONST_14 = 14 * 3 + 1
NAMES_14 = ["a14", "b14", "c14"]

def func_14(x, y=2, *args, scale=1.5, **kw):
    """Function number 14."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape14:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape14({self.size}) with {self.sides} sides"


CONST_15 = 15 * 3 + 1
NAMES_15 = ["a15", "b15", "c15"]

def func_15(x, y=2, *args, scale=1.5, **kw):
    """Function number 15."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape15:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape15({self.size}) with {self.sides} sides"


CONST_16 = 16 * 3 + 1
NAMES_16 = ["a16", "b16", "c16"]

def func_16(x, y=2, *args, scale=1.5, **kw):
    """Function number 16."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape16:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape16({self.size}) with {self.sides} sides"


CONST_17 = 17 * 3 + 1
NAMES_17 = ["a17", "b17", "c17"]

def func_17(x, y=2, *args, scale=1.5, **kw):
    """Function number 17."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape17:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape17({self.size}) with {self.sides} sides"


CONST_18 = 18 * 3 + 1
NAMES_18 = ["a18", "b18", "c18"]

def func_18(x, y=2, *args, scale=1.5, **kw):
    """Function number 18."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape18:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape18({self.size}) with {self.sides} sides"


CONST_19 = 19 * 3 + 1
NAMES_19 = ["a19", "b19", "c19"]

def func_19(x, y=2, *args, scale=1.5, **kw):
    """Function number 19."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape19:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape19({self.size}) with {self.sides} sides"


CONST_20 = 20 * 3 + 1
NAMES_20 = ["a20", "b20", "c20"]

def func_20(x, y=2, *args, scale=1.5, **kw):
    """Function number 20."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape20:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape20({self.size}) with {self.sides} sides"


CONST_21 = 21 * 3 + 1
NAMES_21 = ["a21", "b21", "c21"]

def func_21(x, y=2, *args, scale=1.5, **kw):
    """Function number 21."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape21:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape21({self.size}) with {self.sides} sides"


CONST_22 = 22 * 3 + 1
NAMES_22 = ["a22", "b22", "c22"]

def func_22(x, y=2, *args, scale=1.5, **kw):
    """Function number 22."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape22:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape22({self.size}) with {self.sides} sides"


CONST_23 = 23 * 3 + 1
NAMES_23 = ["a23", "b23", "c23"]

def func_23(x, y=2, *args, scale=1.5, **kw):
    """Function number 23."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape23:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape23({self.size}) with {self.sides} sides"


CONST_24 = 24 * 3 + 1
NAMES_24 = ["a24", "b24", "c24"]

def func_24(x, y=2, *args, scale=1.5, **kw):
    """Function number 24."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape24:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape24({self.size}) with {self.sides} sides"


CONST_25 = 25 * 3 + 1
NAMES_25 = ["a25", "b25", "c25"]

def func_25(x, y=2, *args, scale=1.5, **kw):
    """Function number 25."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape25:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape25({self.size}) with {self.sides} sides"


CONST_26 = 26 * 3 + 1
NAMES_26 = ["a26", "b26", "c26"]

def func_26(x, y=2, *args, scale=1.5, **kw):
    """Function number 26."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape26:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape26({self.size}) with {self.sides} sides"


CONST_27 = 27 * 3 + 1
NAMES_27 = ["a27", "b27", "c27"]

def func_27(x, y=2, *args, scale=1.5, **kw):
    """Function number 27."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape27:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape27({self.size}) with {self.sides} sides"


CONST_28 = 28 * 3 + 1
NAMES_28 = ["a28", "b28", "c28"]

def func_28(x, y=2, *args, scale=1.5, **kw):
    """Function number 28."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape28:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape28({self.size}) with {self.sides} sides"


CONST_29 = 29 * 3 + 1
NAMES_29 = ["a29", "b29", "c29"]

def func_29(x, y=2, *args, scale=1.5, **kw):
    """Function number 29."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape29:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape29({self.size}) with {self.sides} sides"


CONST_30 = 30 * 3 + 1
NAMES_30 = ["a30", "b30", "c30"]

def func_30(x, y=2, *args, scale=1.5, **kw):
    """Function number 30."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape30:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape30({self.size}) with {self.sides} sides"


CONST_31 = 31 * 3 + 1
NAMES_31 = ["a31", "b31", "c31"]

def func_31(x, y=2, *args, scale=1.5, **kw):
    """Function number 31."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape31:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape31({self.size}) with {self.sides} sides"


CONST_32 = 32 * 3 + 1
NAMES_32 = ["a32", "b32", "c32"]

def func_32(x, y=2, *args, scale=1.5, **kw):
    """Function number 32."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape32:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape32({self.size}) with {self.sides} sides"


CONST_33 = 33 * 3 + 1
NAMES_33 = ["a33", "b33", "c33"]

def func_33(x, y=2, *args, scale=1.5, **kw):
    """Function number 33."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape33:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape33({self.size}) with {self.sides} sides"


CONST_34 = 34 * 3 + 1
NAMES_34 = ["a34", "b34", "c34"]

def func_34(x, y=2, *args, scale=1.5, **kw):
    """Function number 34."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape34:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape34({self.size}) with {self.sides} sides"


CONST_35 = 35 * 3 + 1
NAMES_35 = ["a35", "b35", "c35"]

def func_35(x, y=2, *args, scale=1.5, **kw):
    """Function number 35."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape35:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape35({self.size}) with {self.sides} sides"


CONST_36 = 36 * 3 + 1
NAMES_36 = ["a36", "b36", "c36"]

def func_36(x, y=2, *args, scale=1.5, **kw):
    """Function number 36."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape36:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape36({self.size}) with {self.sides} sides"


CONST_37 = 37 * 3 + 1
NAMES_37 = ["a37", "b37", "c37"]

def func_37(x, y=2, *args, scale=1.5, **kw):
    """Function number 37."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape37:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape37({self.size}) with {self.sides} sides"


CONST_38 = 38 * 3 + 1
NAMES_38 = ["a38", "b38", "c38"]

def func_38(x, y=2, *args, scale=1.5, **kw):
    """Function number 38."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape38:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape38({self.size}) with {self.sides} sides"


CONST_39 = 39 * 3 + 1
NAMES_39 = ["a39", "b39", "c39"]

def func_39(x, y=2, *args, scale=1.5, **kw):
    """Function number 39."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape39:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape39({self.size}) with {self.sides} sides"


CONST_40 = 40 * 3 + 1
NAMES_40 = ["a40", "b40", "c40"]

def func_40(x, y=2, *args, scale=1.5, **kw):
    """Function number 40."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape40:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape40({self.size}) with {self.sides} sides"


CONST_41 = 41 * 3 + 1
NAMES_41 = ["a41", "b41", "c41"]

def func_41(x, y=2, *args, scale=1.5, **kw):
    """Function number 41."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape41:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape41({self.size}) with {self.sides} sides"


CONST_42 = 42 * 3 + 1
NAMES_42 = ["a42", "b42", "c42"]

def func_42(x, y=2, *args, scale=1.5, **kw):
    """Function number 42."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape42:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape42({self.size}) with {self.sides} sides"


CONST_43 = 43 * 3 + 1
NAMES_43 = ["a43", "b43", "c43"]

def func_43(x, y=2, *args, scale=1.5, **kw):
    """Function number 43."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape43:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape43({self.size}) with {self.sides} sides"


CONST_44 = 44 * 3 + 1
NAMES_44 = ["a44", "b44", "c44"]

def func_44(x, y=2, *args, scale=1.5, **kw):
    """Function number 44."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape44:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape44({self.size}) with {self.sides} sides"


CONST_45 = 45 * 3 + 1
NAMES_45 = ["a45", "b45", "c45"]

def func_45(x, y=2, *args, scale=1.5, **kw):
    """Function number 45."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape45:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape45({self.size}) with {self.sides} sides"


CONST_46 = 46 * 3 + 1
NAMES_46 = ["a46", "b46", "c46"]

def func_46(x, y=2, *args, scale=1.5, **kw):
    """Function number 46."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape46:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape46({self.size}) with {self.sides} sides"


CONST_47 = 47 * 3 + 1
NAMES_47 = ["a47", "b47", "c47"]

def func_47(x, y=2, *args, scale=1.5, **kw):
    """Function number 47."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape47:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape47({self.size}) with {self.sides} sides"


CONST_48 = 48 * 3 + 1
NAMES_48 = ["a48", "b48", "c48"]

def func_48(x, y=2, *args, scale=1.5, **kw):
    """Function number 48."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape48:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape48({self.size}) with {self.sides} sides"


CONST_49 = 49 * 3 + 1
NAMES_49 = ["a49", "b49", "c49"]

def func_49(x, y=2, *args, scale=1.5, **kw):
    """Function number 49."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape49:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape49({self.size}) with {self.sides} sides"


CONST_50 = 50 * 3 + 1
NAMES_50 = ["a50", "b50", "c50"]

def func_50(x, y=2, *args, scale=1.5, **kw):
    """Function number 50."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape50:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape50({self.size}) with {self.sides} sides"


CONST_51 = 51 * 3 + 1
NAMES_51 = ["a51", "b51", "c51"]

def func_51(x, y=2, *args, scale=1.5, **kw):
    """Function number 51."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape51:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape51({self.size}) with {self.sides} sides"


CONST_52 = 52 * 3 + 1
NAMES_52 = ["a52", "b52", "c52"]

def func_52(x, y=2, *args, scale=1.5, **kw):
    """Function number 52."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape52:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape52({self.size}) with {self.sides} sides"


CONST_53 = 53 * 3 + 1
NAMES_53 = ["a53", "b53", "c53"]

def func_53(x, y=2, *args, scale=1.5, **kw):
    """Function number 53."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape53:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape53({self.size}) with {self.sides} sides"


CONST_54 = 54 * 3 + 1
NAMES_54 = ["a54", "b54", "c54"]

def func_54(x, y=2, *args, scale=1.5, **kw):
    """Function number 54."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape54:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape54({self.size}) with {self.sides} sides"


CONST_55 = 55 * 3 + 1
NAMES_55 = ["a55", "b55", "c55"]

def func_55(x, y=2, *args, scale=1.5, **kw):
    """Function number 55."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape55:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape55({self.size}) with {self.sides} sides"


CONST_56 = 56 * 3 + 1
NAMES_56 = ["a56", "b56", "c56"]

def func_56(x, y=2, *args, scale=1.5, **kw):
    """Function number 56."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape56:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape56({self.size}) with {self.sides} sides"


CONST_57 = 57 * 3 + 1
NAMES_57 = ["a57", "b57", "c57"]

def func_57(x, y=2, *args, scale=1.5, **kw):
    """Function number 57."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape57:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape57({self.size}) with {self.sides} sides"


CONST_58 = 58 * 3 + 1
NAMES_58 = ["a58", "b58", "c58"]

def func_58(x, y=2, *args, scale=1.5, **kw):
    """Function number 58."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape58:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape58({self.size}) with {self.sides} sides"


CONST_59 = 59 * 3 + 1
NAMES_59 = ["a59", "b59", "c59"]

def func_59(x, y=2, *args, scale=1.5, **kw):
    """Function number 59."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape59:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape59({self.size}) with {self.sides} sides"


CONST_60 = 60 * 3 + 1
NAMES_60 = ["a60", "b60", "c60"]

def func_60(x, y=2, *args, scale=1.5, **kw):
    """Function number 60."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape60:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape60({self.size}) with {self.sides} sides"


CONST_61 = 61 * 3 + 1
NAMES_61 = ["a61", "b61", "c61"]

def func_61(x, y=2, *args, scale=1.5, **kw):
    """Function number 61."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape61:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape61({self.size}) with {self.sides} sides"


CONST_62 = 62 * 3 + 1
NAMES_62 = ["a62", "b62", "c62"]

def func_62(x, y=2, *args, scale=1.5, **kw):
    """Function number 62."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape62:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape62({self.size}) with {self.sides} sides"


CONST_63 = 63 * 3 + 1
NAMES_63 = ["a63", "b63", "c63"]

def func_63(x, y=2, *args, scale=1.5, **kw):
    """Function number 63."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape63:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape63({self.size}) with {self.sides} sides"


CONST_64 = 64 * 3 + 1
NAMES_64 = ["a64", "b64", "c64"]

def func_64(x, y=2, *args, scale=1.5, **kw):
    """Function number 64."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape64:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape64({self.size}) with {self.sides} sides"


CONST_65 = 65 * 3 + 1
NAMES_65 = ["a65", "b65", "c65"]

def func_65(x, y=2, *args, scale=1.5, **kw):
    """Function number 65."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape65:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape65({self.size}) with {self.sides} sides"


CONST_66 = 66 * 3 + 1
NAMES_66 = ["a66", "b66", "c66"]

def func_66(x, y=2, *args, scale=1.5, **kw):
    """Function number 66."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape66:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape66({self.size}) with {self.sides} sides"


CONST_67 = 67 * 3 + 1
NAMES_67 = ["a67", "b67", "c67"]

def func_67(x, y=2, *args, scale=1.5, **kw):
    """Function number 67."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape67:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape67({self.size}) with {self.sides} sides"


CONST_68 = 68 * 3 + 1
NAMES_68 = ["a68", "b68", "c68"]

def func_68(x, y=2, *args, scale=1.5, **kw):
    """Function number 68."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape68:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape68({self.size}) with {self.sides} sides"


CONST_69 = 69 * 3 + 1
NAMES_69 = ["a69", "b69", "c69"]

def func_69(x, y=2, *args, scale=1.5, **kw):
    """Function number 69."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape69:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape69({self.size}) with {self.sides} sides"


CONST_70 = 70 * 3 + 1
NAMES_70 = ["a70", "b70", "c70"]

def func_70(x, y=2, *args, scale=1.5, **kw):
    """Function number 70."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape70:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape70({self.size}) with {self.sides} sides"


CONST_71 = 71 * 3 + 1
NAMES_71 = ["a71", "b71", "c71"]

def func_71(x, y=2, *args, scale=1.5, **kw):
    """Function number 71."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape71:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape71({self.size}) with {self.sides} sides"


CONST_72 = 72 * 3 + 1
NAMES_72 = ["a72", "b72", "c72"]

def func_72(x, y=2, *args, scale=1.5, **kw):
    """Function number 72."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape72:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape72({self.size}) with {self.sides} sides"


CONST_73 = 73 * 3 + 1
NAMES_73 = ["a73", "b73", "c73"]

def func_73(x, y=2, *args, scale=1.5, **kw):
    """Function number 73."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape73:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape73({self.size}) with {self.sides} sides"


CONST_74 = 74 * 3 + 1
NAMES_74 = ["a74", "b74", "c74"]

def func_74(x, y=2, *args, scale=1.5, **kw):
    """Function number 74."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape74:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape74({self.size}) with {self.sides} sides"


CONST_75 = 75 * 3 + 1
NAMES_75 = ["a75", "b75", "c75"]

def func_75(x, y=2, *args, scale=1.5, **kw):
    """Function number 75."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape75:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape75({self.size}) with {self.sides} sides"


CONST_76 = 76 * 3 + 1
NAMES_76 = ["a76", "b76", "c76"]

def func_76(x, y=2, *args, scale=1.5, **kw):
    """Function number 76."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape76:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape76({self.size}) with {self.sides} sides"


CONST_77 = 77 * 3 + 1
NAMES_77 = ["a77", "b77", "c77"]

def func_77(x, y=2, *args, scale=1.5, **kw):
    """Function number 77."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape77:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape77({self.size}) with {self.sides} sides"


CONST_78 = 78 * 3 + 1
NAMES_78 = ["a78", "b78", "c78"]

def func_78(x, y=2, *args, scale=1.5, **kw):
    """Function number 78."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape78:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape78({self.size}) with {self.sides} sides"


CONST_79 = 79 * 3 + 1
NAMES_79 = ["a79", "b79", "c79"]

def func_79(x, y=2, *args, scale=1.5, **kw):
    """Function number 79."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape79:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape79({self.size}) with {self.sides} sides"


CONST_80 = 80 * 3 + 1
NAMES_80 = ["a80", "b80", "c80"]

def func_80(x, y=2, *args, scale=1.5, **kw):
    """Function number 80."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape80:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape80({self.size}) with {self.sides} sides"


CONST_81 = 81 * 3 + 1
NAMES_81 = ["a81", "b81", "c81"]

def func_81(x, y=2, *args, scale=1.5, **kw):
    """Function number 81."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape81:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape81({self.size}) with {self.sides} sides"


CONST_82 = 82 * 3 + 1
NAMES_82 = ["a82", "b82", "c82"]

def func_82(x, y=2, *args, scale=1.5, **kw):
    """Function number 82."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape82:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape82({self.size}) with {self.sides} sides"


CONST_83 = 83 * 3 + 1
NAMES_83 = ["a83", "b83", "c83"]

def func_83(x, y=2, *args, scale=1.5, **kw):
    """Function number 83."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape83:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape83({self.size}) with {self.sides} sides"


CONST_84 = 84 * 3 + 1
NAMES_84 = ["a84", "b84", "c84"]

def func_84(x, y=2, *args, scale=1.5, **kw):
    """Function number 84."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape84:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape84({self.size}) with {self.sides} sides"


CONST_85 = 85 * 3 + 1
NAMES_85 = ["a85", "b85", "c85"]

def func_85(x, y=2, *args, scale=1.5, **kw):
    """Function number 85."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape85:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape85({self.size}) with {self.sides} sides"


CONST_86 = 86 * 3 + 1
NAMES_86 = ["a86", "b86", "c86"]

def func_86(x, y=2, *args, scale=1.5, **kw):
    """Function number 86."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape86:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape86({self.size}) with {self.sides} sides"


CONST_87 = 87 * 3 + 1
NAMES_87 = ["a87", "b87", "c87"]

def func_87(x, y=2, *args, scale=1.5, **kw):
    """Function number 87."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape87:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape87({self.size}) with {self.sides} sides"


CONST_88 = 88 * 3 + 1
NAMES_88 = ["a88", "b88", "c88"]

def func_88(x, y=2, *args, scale=1.5, **kw):
    """Function number 88."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape88:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape88({self.size}) with {self.sides} sides"


CONST_89 = 89 * 3 + 1
NAMES_89 = ["a89", "b89", "c89"]

def func_89(x, y=2, *args, scale=1.5, **kw):
    """Function number 89."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape89:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape89({self.size}) with {self.sides} sides"


CONST_90 = 90 * 3 + 1
NAMES_90 = ["a90", "b90", "c90"]

def func_90(x, y=2, *args, scale=1.5, **kw):
    """Function number 90."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape90:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape90({self.size}) with {self.sides} sides"


CONST_91 = 91 * 3 + 1
NAMES_91 = ["a91", "b91", "c91"]

def func_91(x, y=2, *args, scale=1.5, **kw):
    """Function number 91."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape91:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape91({self.size}) with {self.sides} sides"


CONST_92 = 92 * 3 + 1
NAMES_92 = ["a92", "b92", "c92"]

def func_92(x, y=2, *args, scale=1.5, **kw):
    """Function number 92."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape92:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape92({self.size}) with {self.sides} sides"


CONST_93 = 93 * 3 + 1
NAMES_93 = ["a93", "b93", "c93"]

def func_93(x, y=2, *args, scale=1.5, **kw):
    """Function number 93."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape93:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape93({self.size}) with {self.sides} sides"


CONST_94 = 94 * 3 + 1
NAMES_94 = ["a94", "b94", "c94"]

def func_94(x, y=2, *args, scale=1.5, **kw):
    """Function number 94."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape94:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape94({self.size}) with {self.sides} sides"


CONST_95 = 95 * 3 + 1
NAMES_95 = ["a95", "b95", "c95"]

def func_95(x, y=2, *args, scale=1.5, **kw):
    """Function number 95."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape95:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape95({self.size}) with {self.sides} sides"


CONST_96 = 96 * 3 + 1
NAMES_96 = ["a96", "b96", "c96"]

def func_96(x, y=2, *args, scale=1.5, **kw):
    """Function number 96."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape96:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape96({self.size}) with {self.sides} sides"


CONST_97 = 97 * 3 + 1
NAMES_97 = ["a97", "b97", "c97"]

def func_97(x, y=2, *args, scale=1.5, **kw):
    """Function number 97."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape97:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape97({self.size}) with {self.sides} sides"


CONST_98 = 98 * 3 + 1
NAMES_98 = ["a98", "b98", "c98"]

def func_98(x, y=2, *args, scale=1.5, **kw):
    """Function number 98."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape98:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape98({self.size}) with {self.sides} sides"


CONST_99 = 99 * 3 + 1
NAMES_99 = ["a99", "b99", "c99"]

def func_99(x, y=2, *args, scale=1.5, **kw):
    """Function number 99."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape99:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape99({self.size}) with {self.sides} sides"


CONST_100 = 100 * 3 + 1
NAMES_100 = ["a100", "b100", "c100"]

def func_100(x, y=2, *args, scale=1.5, **kw):
    """Function number 100."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape100:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape100({self.size}) with {self.sides} sides"


CONST_101 = 101 * 3 + 1
NAMES_101 = ["a101", "b101", "c101"]

def func_101(x, y=2, *args, scale=1.5, **kw):
    """Function number 101."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape101:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape101({self.size}) with {self.sides} sides"


CONST_102 = 102 * 3 + 1
NAMES_102 = ["a102", "b102", "c102"]

def func_102(x, y=2, *args, scale=1.5, **kw):
    """Function number 102."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape102:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape102({self.size}) with {self.sides} sides"


CONST_103 = 103 * 3 + 1
NAMES_103 = ["a103", "b103", "c103"]

def func_103(x, y=2, *args, scale=1.5, **kw):
    """Function number 103."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape103:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape103({self.size}) with {self.sides} sides"


CONST_104 = 104 * 3 + 1
NAMES_104 = ["a104", "b104", "c104"]

def func_104(x, y=2, *args, scale=1.5, **kw):
    """Function number 104."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape104:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape104({self.size}) with {self.sides} sides"


CONST_105 = 105 * 3 + 1
NAMES_105 = ["a105", "b105", "c105"]

def func_105(x, y=2, *args, scale=1.5, **kw):
    """Function number 105."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape105:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape105({self.size}) with {self.sides} sides"


CONST_106 = 106 * 3 + 1
NAMES_106 = ["a106", "b106", "c106"]

def func_106(x, y=2, *args, scale=1.5, **kw):
    """Function number 106."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape106:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape106({self.size}) with {self.sides} sides"


CONST_107 = 107 * 3 + 1
NAMES_107 = ["a107", "b107", "c107"]

def func_107(x, y=2, *args, scale=1.5, **kw):
    """Function number 107."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape107:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape107({self.size}) with {self.sides} sides"


CONST_108 = 108 * 3 + 1
NAMES_108 = ["a108", "b108", "c108"]

def func_108(x, y=2, *args, scale=1.5, **kw):
    """Function number 108."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape108:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape108({self.size}) with {self.sides} sides"


CONST_109 = 109 * 3 + 1
NAMES_109 = ["a109", "b109", "c109"]

def func_109(x, y=2, *args, scale=1.5, **kw):
    """Function number 109."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape109:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape109({self.size}) with {self.sides} sides"


CONST_110 = 110 * 3 + 1
NAMES_110 = ["a110", "b110", "c110"]

def func_110(x, y=2, *args, scale=1.5, **kw):
    """Function number 110."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape110:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape110({self.size}) with {self.sides} sides"


CONST_111 = 111 * 3 + 1
NAMES_111 = ["a111", "b111", "c111"]

def func_111(x, y=2, *args, scale=1.5, **kw):
    """Function number 111."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape111:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape111({self.size}) with {self.sides} sides"


CONST_112 = 112 * 3 + 1
NAMES_112 = ["a112", "b112", "c112"]

def func_112(x, y=2, *args, scale=1.5, **kw):
    """Function number 112."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape112:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape112({self.size}) with {self.sides} sides"


CONST_113 = 113 * 3 + 1
NAMES_113 = ["a113", "b113", "c113"]

def func_113(x, y=2, *args, scale=1.5, **kw):
    """Function number 113."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape113:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape113({self.size}) with {self.sides} sides"


CONST_114 = 114 * 3 + 1
NAMES_114 = ["a114", "b114", "c114"]

def func_114(x, y=2, *args, scale=1.5, **kw):
    """Function number 114."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape114:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape114({self.size}) with {self.sides} sides"


CONST_115 = 115 * 3 + 1
NAMES_115 = ["a115", "b115", "c115"]

def func_115(x, y=2, *args, scale=1.5, **kw):
    """Function number 115."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape115:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape115({self.size}) with {self.sides} sides"


CONST_116 = 116 * 3 + 1
NAMES_116 = ["a116", "b116", "c116"]

def func_116(x, y=2, *args, scale=1.5, **kw):
    """Function number 116."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape116:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape116({self.size}) with {self.sides} sides"


CONST_117 = 117 * 3 + 1
NAMES_117 = ["a117", "b117", "c117"]

def func_117(x, y=2, *args, scale=1.5, **kw):
    """Function number 117."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape117:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape117({self.size}) with {self.sides} sides"


CONST_118 = 118 * 3 + 1
NAMES_118 = ["a118", "b118", "c118"]

def func_118(x, y=2, *args, scale=1.5, **kw):
    """Function number 118."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape118:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape118({self.size}) with {self.sides} sides"


CONST_119 = 119 * 3 + 1
NAMES_119 = ["a119", "b119", "c119"]

def func_119(x, y=2, *args, scale=1.5, **kw):
    """Function number 119."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape119:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape119({self.size}) with {self.sides} sides"


CONST_120 = 120 * 3 + 1
NAMES_120 = ["a120", "b120", "c120"]

def func_120(x, y=2, *args, scale=1.5, **kw):
    """Function number 120."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape120:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape120({self.size}) with {self.sides} sides"


CONST_121 = 121 * 3 + 1
NAMES_121 = ["a121", "b121", "c121"]

def func_121(x, y=2, *args, scale=1.5, **kw):
    """Function number 121."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape121:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape121({self.size}) with {self.sides} sides"


CONST_122 = 122 * 3 + 1
NAMES_122 = ["a122", "b122", "c122"]

def func_122(x, y=2, *args, scale=1.5, **kw):
    """Function number 122."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape122:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape122({self.size}) with {self.sides} sides"


CONST_123 = 123 * 3 + 1
NAMES_123 = ["a123", "b123", "c123"]

def func_123(x, y=2, *args, scale=1.5, **kw):
    """Function number 123."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape123:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape123({self.size}) with {self.sides} sides"


CONST_124 = 124 * 3 + 1
NAMES_124 = ["a124", "b124", "c124"]

def func_124(x, y=2, *args, scale=1.5, **kw):
    """Function number 124."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape124:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape124({self.size}) with {self.sides} sides"


CONST_125 = 125 * 3 + 1
NAMES_125 = ["a125", "b125", "c125"]

def func_125(x, y=2, *args, scale=1.5, **kw):
    """Function number 125."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape125:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape125({self.size}) with {self.sides} sides"


CONST_126 = 126 * 3 + 1
NAMES_126 = ["a126", "b126", "c126"]

def func_126(x, y=2, *args, scale=1.5, **kw):
    """Function number 126."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape126:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape126({self.size}) with {self.sides} sides"


CONST_127 = 127 * 3 + 1
NAMES_127 = ["a127", "b127", "c127"]

def func_127(x, y=2, *args, scale=1.5, **kw):
    """Function number 127."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape127:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape127({self.size}) with {self.sides} sides"


CONST_128 = 128 * 3 + 1
NAMES_128 = ["a128", "b128", "c128"]

def func_128(x, y=2, *args, scale=1.5, **kw):
    """Function number 128."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape128:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape128({self.size}) with {self.sides} sides"


CONST_129 = 129 * 3 + 1
NAMES_129 = ["a129", "b129", "c129"]

def func_129(x, y=2, *args, scale=1.5, **kw):
    """Function number 129."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape129:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape129({self.size}) with {self.sides} sides"


CONST_130 = 130 * 3 + 1
NAMES_130 = ["a130", "b130", "c130"]

def func_130(x, y=2, *args, scale=1.5, **kw):
    """Function number 130."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape130:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape130({self.size}) with {self.sides} sides"


CONST_131 = 131 * 3 + 1
NAMES_131 = ["a131", "b131", "c131"]

def func_131(x, y=2, *args, scale=1.5, **kw):
    """Function number 131."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape131:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape131({self.size}) with {self.sides} sides"


CONST_132 = 132 * 3 + 1
NAMES_132 = ["a132", "b132", "c132"]

def func_132(x, y=2, *args, scale=1.5, **kw):
    """Function number 132."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape132:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape132({self.size}) with {self.sides} sides"


CONST_133 = 133 * 3 + 1
NAMES_133 = ["a133", "b133", "c133"]

def func_133(x, y=2, *args, scale=1.5, **kw):
    """Function number 133."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape133:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape133({self.size}) with {self.sides} sides"


CONST_134 = 134 * 3 + 1
NAMES_134 = ["a134", "b134", "c134"]

def func_134(x, y=2, *args, scale=1.5, **kw):
    """Function number 134."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape134:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape134({self.size}) with {self.sides} sides"


CONST_135 = 135 * 3 + 1
NAMES_135 = ["a135", "b135", "c135"]

def func_135(x, y=2, *args, scale=1.5, **kw):
    """Function number 135."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape135:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape135({self.size}) with {self.sides} sides"


CONST_136 = 136 * 3 + 1
NAMES_136 = ["a136", "b136", "c136"]

def func_136(x, y=2, *args, scale=1.5, **kw):
    """Function number 136."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape136:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape136({self.size}) with {self.sides} sides"


CONST_137 = 137 * 3 + 1
NAMES_137 = ["a137", "b137", "c137"]

def func_137(x, y=2, *args, scale=1.5, **kw):
    """Function number 137."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape137:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape137({self.size}) with {self.sides} sides"


CONST_138 = 138 * 3 + 1
NAMES_138 = ["a138", "b138", "c138"]

def func_138(x, y=2, *args, scale=1.5, **kw):
    """Function number 138."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape138:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape138({self.size}) with {self.sides} sides"


CONST_139 = 139 * 3 + 1
NAMES_139 = ["a139", "b139", "c139"]

def func_139(x, y=2, *args, scale=1.5, **kw):
    """Function number 139."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape139:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape139({self.size}) with {self.sides} sides"


CONST_140 = 140 * 3 + 1
NAMES_140 = ["a140", "b140", "c140"]

def func_140(x, y=2, *args, scale=1.5, **kw):
    """Function number 140."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape140:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape140({self.size}) with {self.sides} sides"


CONST_141 = 141 * 3 + 1
NAMES_141 = ["a141", "b141", "c141"]

def func_141(x, y=2, *args, scale=1.5, **kw):
    """Function number 141."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape141:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape141({self.size}) with {self.sides} sides"


CONST_142 = 142 * 3 + 1
NAMES_142 = ["a142", "b142", "c142"]

def func_142(x, y=2, *args, scale=1.5, **kw):
    """Function number 142."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape142:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape142({self.size}) with {self.sides} sides"


CONST_143 = 143 * 3 + 1
NAMES_143 = ["a143", "b143", "c143"]

def func_143(x, y=2, *args, scale=1.5, **kw):
    """Function number 143."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape143:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape143({self.size}) with {self.sides} sides"


CONST_144 = 144 * 3 + 1
NAMES_144 = ["a144", "b144", "c144"]

def func_144(x, y=2, *args, scale=1.5, **kw):
    """Function number 144."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape144:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape144({self.size}) with {self.sides} sides"


CONST_145 = 145 * 3 + 1
NAMES_145 = ["a145", "b145", "c145"]

def func_145(x, y=2, *args, scale=1.5, **kw):
    """Function number 145."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape145:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape145({self.size}) with {self.sides} sides"


CONST_146 = 146 * 3 + 1
NAMES_146 = ["a146", "b146", "c146"]

def func_146(x, y=2, *args, scale=1.5, **kw):
    """Function number 146."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape146:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape146({self.size}) with {self.sides} sides"


CONST_147 = 147 * 3 + 1
NAMES_147 = ["a147", "b147", "c147"]

def func_147(x, y=2, *args, scale=1.5, **kw):
    """Function number 147."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape147:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape147({self.size}) with {self.sides} sides"


CONST_148 = 148 * 3 + 1
NAMES_148 = ["a148", "b148", "c148"]

def func_148(x, y=2, *args, scale=1.5, **kw):
    """Function number 148."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape148:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape148({self.size}) with {self.sides} sides"


CONST_149 = 149 * 3 + 1
NAMES_149 = ["a149", "b149", "c149"]

def func_149(x, y=2, *args, scale=1.5, **kw):
    """Function number 149."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape149:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape149({self.size}) with {self.sides} sides"


CONST_150 = 150 * 3 + 1
NAMES_150 = ["a150", "b150", "c150"]

def func_150(x, y=2, *args, scale=1.5, **kw):
    """Function number 150."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape150:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape150({self.size}) with {self.sides} sides"


CONST_151 = 151 * 3 + 1
NAMES_151 = ["a151", "b151", "c151"]

def func_151(x, y=2, *args, scale=1.5, **kw):
    """Function number 151."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape151:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape151({self.size}) with {self.sides} sides"


CONST_152 = 152 * 3 + 1
NAMES_152 = ["a152", "b152", "c152"]

def func_152(x, y=2, *args, scale=1.5, **kw):
    """Function number 152."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape152:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape152({self.size}) with {self.sides} sides"


CONST_153 = 153 * 3 + 1
NAMES_153 = ["a153", "b153", "c153"]

def func_153(x, y=2, *args, scale=1.5, **kw):
    """Function number 153."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape153:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape153({self.size}) with {self.sides} sides"


CONST_154 = 154 * 3 + 1
NAMES_154 = ["a154", "b154", "c154"]

def func_154(x, y=2, *args, scale=1.5, **kw):
    """Function number 154."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape154:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape154({self.size}) with {self.sides} sides"


CONST_155 = 155 * 3 + 1
NAMES_155 = ["a155", "b155", "c155"]

def func_155(x, y=2, *args, scale=1.5, **kw):
    """Function number 155."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape155:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape155({self.size}) with {self.sides} sides"


CONST_156 = 156 * 3 + 1
NAMES_156 = ["a156", "b156", "c156"]

def func_156(x, y=2, *args, scale=1.5, **kw):
    """Function number 156."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape156:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape156({self.size}) with {self.sides} sides"


CONST_157 = 157 * 3 + 1
NAMES_157 = ["a157", "b157", "c157"]

def func_157(x, y=2, *args, scale=1.5, **kw):
    """Function number 157."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape157:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape157({self.size}) with {self.sides} sides"


CONST_158 = 158 * 3 + 1
NAMES_158 = ["a158", "b158", "c158"]

def func_158(x, y=2, *args, scale=1.5, **kw):
    """Function number 158."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape158:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape158({self.size}) with {self.sides} sides"


CONST_159 = 159 * 3 + 1
NAMES_159 = ["a159", "b159", "c159"]

def func_159(x, y=2, *args, scale=1.5, **kw):
    """Function number 159."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape159:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape159({self.size}) with {self.sides} sides"


CONST_160 = 160 * 3 + 1
NAMES_160 = ["a160", "b160", "c160"]

def func_160(x, y=2, *args, scale=1.5, **kw):
    """Function number 160."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape160:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape160({self.size}) with {self.sides} sides"


CONST_161 = 161 * 3 + 1
NAMES_161 = ["a161", "b161", "c161"]

def func_161(x, y=2, *args, scale=1.5, **kw):
    """Function number 161."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape161:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape161({self.size}) with {self.sides} sides"


CONST_162 = 162 * 3 + 1
NAMES_162 = ["a162", "b162", "c162"]

def func_162(x, y=2, *args, scale=1.5, **kw):
    """Function number 162."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape162:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape162({self.size}) with {self.sides} sides"


CONST_163 = 163 * 3 + 1
NAMES_163 = ["a163", "b163", "c163"]

def func_163(x, y=2, *args, scale=1.5, **kw):
    """Function number 163."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape163:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape163({self.size}) with {self.sides} sides"


CONST_164 = 164 * 3 + 1
NAMES_164 = ["a164", "b164", "c164"]

def func_164(x, y=2, *args, scale=1.5, **kw):
    """Function number 164."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape164:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape164({self.size}) with {self.sides} sides"


CONST_165 = 165 * 3 + 1
NAMES_165 = ["a165", "b165", "c165"]

def func_165(x, y=2, *args, scale=1.5, **kw):
    """Function number 165."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape165:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape165({self.size}) with {self.sides} sides"


CONST_166 = 166 * 3 + 1
NAMES_166 = ["a166", "b166", "c166"]

def func_166(x, y=2, *args, scale=1.5, **kw):
    """Function number 166."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape166:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape166({self.size}) with {self.sides} sides"


CONST_167 = 167 * 3 + 1
NAMES_167 = ["a167", "b167", "c167"]

def func_167(x, y=2, *args, scale=1.5, **kw):
    """Function number 167."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape167:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape167({self.size}) with {self.sides} sides"


CONST_168 = 168 * 3 + 1
NAMES_168 = ["a168", "b168", "c168"]

def func_168(x, y=2, *args, scale=1.5, **kw):
    """Function number 168."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape168:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape168({self.size}) with {self.sides} sides"


CONST_169 = 169 * 3 + 1
NAMES_169 = ["a169", "b169", "c169"]

def func_169(x, y=2, *args, scale=1.5, **kw):
    """Function number 169."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape169:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape169({self.size}) with {self.sides} sides"


CONST_170 = 170 * 3 + 1
NAMES_170 = ["a170", "b170", "c170"]

def func_170(x, y=2, *args, scale=1.5, **kw):
    """Function number 170."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape170:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape170({self.size}) with {self.sides} sides"


CONST_171 = 171 * 3 + 1
NAMES_171 = ["a171", "b171", "c171"]

def func_171(x, y=2, *args, scale=1.5, **kw):
    """Function number 171."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape171:
    sides = 6

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape171({self.size}) with {self.sides} sides"


CONST_172 = 172 * 3 + 1
NAMES_172 = ["a172", "b172", "c172"]

def func_172(x, y=2, *args, scale=1.5, **kw):
    """Function number 172."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape172:
    sides = 7

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape172({self.size}) with {self.sides} sides"


CONST_173 = 173 * 3 + 1
NAMES_173 = ["a173", "b173", "c173"]

def func_173(x, y=2, *args, scale=1.5, **kw):
    """Function number 173."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape173:
    sides = 8

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape173({self.size}) with {self.sides} sides"


CONST_174 = 174 * 3 + 1
NAMES_174 = ["a174", "b174", "c174"]

def func_174(x, y=2, *args, scale=1.5, **kw):
    """Function number 174."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape174:
    sides = 9

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape174({self.size}) with {self.sides} sides"


CONST_175 = 175 * 3 + 1
NAMES_175 = ["a175", "b175", "c175"]

def func_175(x, y=2, *args, scale=1.5, **kw):
    """Function number 175."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape175:
    sides = 3

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape175({self.size}) with {self.sides} sides"


CONST_176 = 176 * 3 + 1
NAMES_176 = ["a176", "b176", "c176"]

def func_176(x, y=2, *args, scale=1.5, **kw):
    """Function number 176."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape176:
    sides = 4

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape176({self.size}) with {self.sides} sides"


CONST_177 = 177 * 3 + 1
NAMES_177 = ["a177", "b177", "c177"]

def func_177(x, y=2, *args, scale=1.5, **kw):
    """Function number 177."""
    total = 0
    for k in range(x):
        if k % 3 == 0:
            total += k * y
        elif k % 3 == 1:
            total -= k // (y or 1)
        else:
            total ^= k
    return total * scale + len(args) + len(kw)

class Shape177:
    sides = 5

    def __init__(self, size):
        self.size = size

    def area(self):
        return self.size * self.size * self.sides

    def describe(self):
        return f"Shape177({self.size}) with {self.sides} sides"


PAD_4987 = 4987
PAD_4988 = 4988
PAD_4989 = 4989
PAD_4990 = 4990
PAD_4991 = 4991
PAD_4992 = 4992
PAD_4993 = 4993
PAD_4994 = 4994
PAD_4995 = 4995
PAD_4996 = 4996
PAD_4997 = 4997
PAD_4998 = 4998
LOADED = True
