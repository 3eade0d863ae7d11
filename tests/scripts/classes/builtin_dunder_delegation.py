# A subclass's comparison that delegates to its base type's own method,
# with the other operand of the same subclass: the base compares the two
# values and does not call the subclass back.


class Word(str):
    def __lt__(self, other):
        return str.__lt__(self, other)

    def __gt__(self, other):
        return str.__gt__(self, other)


class Row(list):
    def __le__(self, other):
        return list.__le__(self, other)


class Bag(frozenset):
    def __lt__(self, other):
        return frozenset.__lt__(self, other)


print(Word("a") < Word("b"), Word("b") > Word("a"), sorted([Word("b"), Word("a")]))
print(str.__lt__("a", Word("b")), str.__gt__(Word("a"), Word("b")))
print(Row([1, 2]) <= Row([1, 3]), list.__le__([1], Row([0])))
print(Bag({1}) < Bag({1, 2}), frozenset.__lt__(frozenset({1}), Bag({1})))
