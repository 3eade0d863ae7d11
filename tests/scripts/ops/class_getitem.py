# Subscripting a class: __class_getitem__ (a classmethod receives the
# class, a plain function only the key), else the metaclass's __getitem__.
class Box:
    @classmethod
    def __class_getitem__(cls, item):
        return (cls.__name__, item)


class Plain:
    def __class_getitem__(item):
        return ("plain", item)


class Meta(type):
    def __getitem__(cls, key):
        return ("meta", cls.__name__, key)


class WithMeta(metaclass=Meta):
    pass


print(Box[int], Box["x"], Plain[3], WithMeta[1])
try:
    object()[0]
except TypeError as e:
    print("TypeError")
