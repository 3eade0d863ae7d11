# The same text run again and again (exec() of one compile(), or one
# string) gives each run its own namespace, classes, functions, closures and
# comprehension scopes; names cached by one run never leak into the next.
SRC = """
counter = start
class K:
    tag = start * 10
    def get(self):
        return self.tag + counter
def add(n):
    def inner():
        return n + counter
    return inner
squares = [i * i + start for i in range(3)]
if (w := start + 1) > 1:
    seen = [w]
try:
    missing
except NameError as e:
    err = str(e)
g = (x + start for x in range(2))
total = sum(g)
def bump():
    global counter
    counter += 100
bump()
result = (K().get(), add(5)(), squares, total, err, counter)
"""

code = compile(SRC, "<same>", "exec")
spaces = []
for start in (1, 2, 3):
    ns = {"start": start}
    exec(code, ns)
    spaces.append(ns)
    print(ns["result"], ns.get("seen"))
for start in (4, 5):
    ns = {"start": start}
    exec(SRC, ns)
    print(ns["result"], ns.get("seen"))
# Earlier runs' functions still see their own namespaces.
print([ns["K"]().get() for ns in spaces], [ns["add"](0)() for ns in spaces])
print(spaces[0]["K"] is spaces[1]["K"], spaces[0]["add"] is spaces[1]["add"])

EXPR = compile("start * 2 + len(squares)", "<e>", "eval")
print([eval(EXPR, ns) for ns in spaces])
# A text that fails to parse fails every time and leaves the others alone.
for text in ("1 +", SRC, "1 +"):
    try:
        ns = {"start": 6}
        exec(text, ns)
        print(ns["result"][0])
    except SyntaxError:
        print("SyntaxError")
