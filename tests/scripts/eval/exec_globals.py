# globals() answers for the code that is running: a function sees
# the module (or exec() namespace) it was defined in, not its caller's.
import os
import sys
import tempfile

g = {}
exec("X = 5\ndef h():\n    return X, sorted(k for k in globals() if not k.startswith('__'))\n", g)
X = 7
print(g["h"]())
exec("names = sorted(k for k in globals() if not k.startswith('__'))\nlocal_too = 'names' in locals()", g)
print(g["names"], g["local_too"])


def run_inside():
    ns = {"v": 1}
    exec("seen = sorted(k for k in globals() if not k.startswith('__'))", ns)
    return ns["seen"]


print(run_inside())

folder = tempfile.mkdtemp()
with open(os.path.join(folder, "gmod.py"), "w") as f:
    f.write("Y = 1\n"
            "def names():\n"
            "    return globals()['__name__'], 'Y' in globals(), 'X' in globals()\n")
sys.path.insert(0, folder)
import gmod

print(gmod.names())
print(sorted(k for k in globals() if k in ("X", "Y", "gmod")))
