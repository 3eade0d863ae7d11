# The truth of texts, lists, dicts, tuples and sets as branch conditions in
# function bodies (a local, an expression, `not`, `and`/`or`, a conditional
# expression, a comprehension's clause), empty and not, beside subclasses
# whose own __bool__ or __len__ decides and the other kinds.


class Falsy(list):
    def __bool__(self):
        return False


class Sized(dict):
    def __len__(self):
        return 0


class Text(str):
    pass


class NoneLeft(set):
    def __len__(self):
        return 0

    def __repr__(self):
        return "NoneLeft"


def tests(v):
    out = []
    if v:
        out.append("if")
    if not v:
        out.append("not")
    if v and True:
        out.append("and")
    if False or v:
        out.append("or")
    out.append("yes" if v else "no")
    out.append(len([1 for _ in range(2) if v]))
    box = [v]
    if box[0]:
        out.append("item")
    n = 0
    while v and n < 1:
        n += 1
    out.append(n)
    return out


def main():
    values = ["", "a", "\\0", [], [0], {}, {0: 0}, (), (None,), set(), {0}, frozenset(), frozenset((1, 2)), b"", b"x", 0.0, range(0),
              Falsy([1]), Sized(a=1), Text(""), Text("t"), NoneLeft({1}), None, 0, 2]
    for v in values:
        print(repr(v), tests(v))


main()
