# The file and function a traceback entry names are those of the frame at
# the moment the exception leaves it: a rebound or removed module `__file__`,
# a renamed function and one text run in two namespaces each show at once,
# however often the same code raised before.
def where(e):
    tb = e.__traceback__
    while tb.tb_next is not None:
        tb = tb.tb_next
    code = tb.tb_frame.f_code
    name = code.co_filename
    if name == REAL:
        name = "this script"
    return name, code.co_name


def fails():
    raise ValueError("x")


def run(fn):
    try:
        fn()
    except ValueError as e:
        return where(e)


REAL = __file__
print(run(fails), run(fails))
__file__ = "other.py"
print(run(fails))
del __file__
print(run(fails))
__file__ = 5
print(run(fails))
__file__ = REAL
print(run(fails))
fails.__name__ = "renamed"
print(run(fails))
fails.__name__ = "fails"
print(run(fails))

text = "def f():\n    raise ValueError('y')\n"
for file in ["a.py", "b.py", "a.py"]:
    space = {"__file__": file}
    exec(text, space)
    print(run(space["f"]))

for file in ["c.py", "d.py"]:
    try:
        exec("raise ValueError('z')", {"__file__": file})
    except ValueError as e:
        print(where(e))
