# Syntax warnings of the program itself and of compiled texts reach the
# warnings module: printed once per text, file and line (standard error),
# recorded, ignored, or turned into a SyntaxError by the filter.
import warnings

pattern = "a\d"
print(pattern, 1 is 1)

def leave():
    try:
        pass
    finally:
        return "left"

print(leave())

# The same text twice under the same name and line warns once.
compile('x = "\\d"', "snippet.py", "exec")
compile('x = "\\d"', "snippet.py", "exec")
eval('0x1f and 1')

with warnings.catch_warnings(record=True) as caught:
    compile('y = "\\q"', "recorded.py", "exec")
for w in caught:
    print(w.category.__name__, w.filename, w.lineno, w.message)

warnings.simplefilter("ignore")
compile('z = "\\w"', "ignored.py", "exec")

warnings.simplefilter("error")
cases = ['s = "\\d"', "def f():\n    for i in x:\n        try:\n            pass\n        finally:\n            break\n",
         "n = 1if 1 else 2", "t = 1 is 1"]
for text in cases:
    try:
        compile(text, "strict.py", "exec")
        print("compiled")
    except SyntaxError as e:
        print("SyntaxError:", e.msg, e.lineno, e.offset)
