# A chain of + evaluates its operands left to right and applies each + as
# soon as its right operand is known: a + that fails stops the chain before
# the operands after it are evaluated, and a str subclass's or another
# type's + runs between the operands around it, however long the run of
# plain strs before it.
seen = []


def part(v, tag):
    seen.append(tag)
    return v


class Loud(str):
    def __add__(self, other):
        seen.append("add:" + str(other))
        return Loud(str.__add__(self, other))


class Tail:
    def __radd__(self, other):
        seen.append("radd:" + other)
        return other + "|tail"


def run(name, make):
    del seen[:]
    try:
        out = repr(make())
    except TypeError as e:
        out = "TypeError: " + str(e)
    print(name, out, seen)


run("strs", lambda: part("a", 1) + part("b", 2) + part("c", 3))
run("int first", lambda: part(1, 1) + part("b", 2) + part("c", 3))
run("int middle", lambda: part("a", 1) + part("b", 2) + part(3, 3) + part("d", 4))
run("int last", lambda: part("a", 1) + part("b", 2) + part(3, 3))
run("none after run", lambda: part("a", 1) + part("", 2) + part(None, 3) + part("x", 4))
run("subclass middle", lambda: part("a", 1) + part(Loud("L"), 2) + part("c", 3) + part("d", 4))
run("subclass first", lambda: part(Loud("L"), 1) + part("b", 2) + part("c", 3))
run("radd after run", lambda: part("a", 1) + part("b", 2) + part(Tail(), 3) + part("d", 4))
run("field after run", lambda: part("a", 1) + part("b", 2) + f"{part(5, 3)}" + part("d", 4))
run("str() after run", lambda: part("a", 1) + "-" + str(part(2.5, 2)) + part("é", 3))
run("empties", lambda: part("", 1) + part("", 2) + part("", 3))
words = ["w%d" % i for i in range(40)]
run("long", lambda: words[0] + words[1] + words[2] + words[3] + words[4] + words[5] + words[6] + words[7] +
    words[8] + words[9] + words[10] + words[11] + words[12] + words[13] + words[14] + words[15] + words[16] +
    words[17] + words[18] + words[19] + words[20] + words[21] + words[22] + words[23] + words[24] + words[25] +
    words[26] + words[27] + words[28] + words[29] + words[30] + words[31] + words[32] + part(Tail(), 1) +
    words[33] + part(9, 2) + words[34])
got = part("Sheet1", 1) + "!" + part("日本", 2) + part("x", 3)
print(got, len(got), got.isascii(), got[6:8], got == "Sheet1!日本x", hash(got) == hash("Sheet1!日本x"))
got = part("Sheet1", 1) + "!" + part("A12", 2)
print(got, len(got), got.isascii(), got[-3:], {"Sheet1!A12": 1}.get(got))
