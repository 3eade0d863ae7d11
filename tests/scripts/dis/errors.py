# Values that have no code to list, and source text that does not compile:
# each call fails with its own error and nothing is printed.
import _dis
import dis


class K:
    x = 1

    def m(self):
        pass

    @staticmethod
    def s():
        pass


for value in [None, 1, "x".upper, len, K, K().m, K.__dict__["s"], [1]]:
    try:
        dis.dis(value)
    except TypeError as e:
        print("TypeError:", e)

for source in ["x = (", "if x:\nfoo\n", "return 1", "def f():\n    yield\nyield 1\n", "x = 1\n  y = 2\n"]:
    try:
        dis.get_disassembly(source)
    except SyntaxError as e:
        print("SyntaxError:", e)

try:
    _dis.text()
except TypeError as e:
    print("TypeError:", e)
print(_dis.text("pass", 1) == _dis.text("pass"))
print(len(_dis.opnames(1, 2)), dis.opnames[0], dis.opnames[-1])
print(dis.disassemble is dis.dis)
