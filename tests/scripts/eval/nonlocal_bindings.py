# Which enclosing bindings a nonlocal declaration may name: parameters,
# assigned names, names bound by for, with, except, import and nested
# defs, but never a name the enclosing function declares global, and
# never the module's.
cases = [
    ("parameter", "def f(x):\n    def g():\n        nonlocal x\n        x = 1\n"),
    ("assigned later", "def f():\n    def g():\n        nonlocal x\n        x = 1\n    x = 0\n"),
    ("for target", "def f():\n    for x in ():\n        pass\n    def g():\n        nonlocal x\n"),
    ("except name", "def f():\n    try:\n        pass\n    except E as x:\n        pass\n    def g():\n        nonlocal x\n"),
    ("import", "def f():\n    import os as x\n    def g():\n        nonlocal x\n"),
    ("nested def", "def f():\n    def x():\n        pass\n    def g():\n        nonlocal x\n"),
    ("walrus", "def f():\n    (x := 1)\n    def g():\n        nonlocal x\n"),
    ("star param", "def f(*x, **y):\n    def g():\n        nonlocal x, y\n"),
    ("two levels up", "def f():\n    x = 1\n    def g():\n        def h():\n            nonlocal x\n"),
    ("through a nonlocal", "def f():\n    x = 1\n    def g():\n        nonlocal x\n        def h():\n            nonlocal x\n"),
    ("module only", "x = 1\ndef f():\n    nonlocal x\n"),
    ("global in enclosing", "def f():\n    global x\n    x = 1\n    def g():\n        nonlocal x\n"),
    ("global in enclosing, outer binds", "def f():\n    x = 1\n    def g():\n        global x\n        x = 2\n        def h():\n            nonlocal x\n"),
    ("only a read", "def f():\n    print(x)\n    def g():\n        nonlocal x\n"),
    ("class between", "def f():\n    x = 1\n    class C:\n        def g(self):\n            nonlocal x\n"),
    ("class binds only", "def f():\n    class C:\n        x = 1\n        def g(self):\n            nonlocal x\n"),
    ("lambda parameter", "def f():\n    return lambda x: [x for _ in ()]\ndef g():\n    nonlocal x\n"),
    ("comprehension variable", "def f():\n    [x for x in ()]\n    def g():\n        nonlocal x\n"),
    ("deleted", "def f():\n    del x\n    def g():\n        nonlocal x\n"),
    ("deleted in a tuple", "def f():\n    if 1:\n        del (a, [x])\n    def g():\n        nonlocal x\n"),
    ("in a match case", "def f():\n    match 1:\n        case 1:\n            nonlocal y\n"),
    ("nonlocal in enclosing", "def f():\n    def g():\n        nonlocal x\n        def h():\n            nonlocal x\n"),
]
for label, src in cases:
    try:
        compile(src, "<case>", "exec")
        print(label + ": ok")
    except SyntaxError as e:
        print(label + ": " + e.msg)
