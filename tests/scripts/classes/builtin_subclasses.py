# Subclasses of built-in types made by class statements get the payload the
# built-in constructor gives, with its errors.
class B(bytes):
    pass


class BA(bytearray):
    pass


class L(list):
    def first(self):
        return self[0]


print(B([1, 2]), B(3), len(B(3)), len(BA([65, 66])), len(BA(2)))
for bad in (-1, ["x"], [256]):
    try:
        B(bad)
    except (ValueError, TypeError) as e:
        print(type(e).__name__, e)
items = L([5, 6])
items.append(7)
print(items, items.first(), len(items), isinstance(items, list))
