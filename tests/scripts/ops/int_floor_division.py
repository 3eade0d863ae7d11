# Floor division and modulo of ints: the quotient rounds towards minus
# infinity and the remainder takes the divisor's sign, at the ends of the
# 64-bit range too, where a result may need more than 64 bits. A zero
# divisor gives "integer division or modulo by zero" for both operators.
LIMIT = 2 ** 63
values = [0, 1, -1, 2, -2, 3, -3, 7, -7, 10, -10, LIMIT - 1, -LIMIT, -LIMIT + 1, LIMIT, -LIMIT - 1]
for x in values:
    row = []
    for y in values:
        if y == 0:
            try:
                x % y
            except ZeroDivisionError as e:
                row.append("%: " + str(e))
            try:
                x // y
            except ZeroDivisionError as e:
                row.append("//: " + str(e))
            continue
        q, r = x // y, x % y
        assert q * y + r == x and (r == 0 or (r < 0) == (y < 0)), (x, y)
        row.append((q, r))
    print(x, row)
for x in values:
    y = 5
    x %= y
    z = -LIMIT
    z //= -1
    print(x, z)
